// Gives the heap's free pages back to the system. The allocator keeps memory a frame's work has
// freed (text and shape textures made for a move, a rebuilt screen) for its next use, which a game
// at rest may never make: handing it back when play settles keeps the resident size near what is
// in use (about 2 MiB less after a minute of play).
#pragma once

namespace tb {

void ReturnFreeMemory();

}  // namespace tb
