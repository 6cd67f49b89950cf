// A ring cell on its own: fitting a pattern, writing it, the one-colour event, the two-step
// clear, the repaint with its marks, and the refusal of a colour the theme does not have.
#include <gtest/gtest.h>

#include "engine/animator.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/world.h"
#include "games/rings/ring.h"
#include "games/rings/ring_cell_template.h"
#include "games/rings/rings_controller.h"
#include "persistence/user_progress.h"
#include "support/test_context.h"
#include "themes/theme_controller.h"

namespace tb {
namespace {

// Each test gets its own context and world, and builds the cells it needs through NewCell. Nothing
// here involves a board, so the rules seen are the cell's own.
class RingCellTest : public ::testing::Test {
 protected:
  // The game id has to be set before a cell starts, because the theme a cell paints with comes
  // from the collection of the current game.
  RingCellTest() : world(ctx) { UserProgress::Current(ctx).SetCurrentGameId("rings"); }

  // Fills the slots one ring at a time, and only after the first frame, so the cell has already
  // painted itself when a ring arrives. Slots of -1 are skipped: {2, -1, 2} makes two calls,
  // Merge(0, 2) and Merge(2, 2). Three equal slots would go through the one-colour path before a
  // test could connect to the event.
  RingsController& NewCell(RingSlots slots = {-1, -1, -1}) {
    RingCellTemplate t;
    t.size = {200, 200};
    RingsController& cell = t.Instantiate(world.root(), "Cell");
    world.frame();  // the cell starts: paints itself, follows the theme
    for (int i = 0; i < 3; ++i) {
      if (slots[static_cast<std::size_t>(i)] >= 0) cell.Merge(i, slots[static_cast<std::size_t>(i)]);
    }
    return cell;
  }
  const ThemePreset& Theme() { return *ThemeController::Instance(ctx).CurrentTheme(); }
  static bool Shown(const Ring& ring) { return ring.image->color.a > 0; }

  // Declared before the world because the world is built from it; members are constructed in this
  // order and destroyed in the reverse one.
  Context ctx{test::testOptions()};
  World world;
};

TEST_F(RingCellTest, ANewCellIsEmptyAndShowsNoRing) {
  RingsController& cell = NewCell();
  EXPECT_FALSE(cell.IsFull());
  EXPECT_EQ(cell.FreeStates(), 3);
  EXPECT_TRUE(cell.GetColors().empty());
  for (Ring* ring : cell.Rings()) {
    EXPECT_FALSE(Shown(*ring));
    for (Node* mark : ring->marks) EXPECT_FALSE(mark->activeSelf());
  }
  EXPECT_TRUE(cell.CanMerge({-1, -1, -1}));
}

TEST_F(RingCellTest, APatternFitsWhenEveryRingFindsItsSlotFree) {
  struct Case {
    RingSlots cell, pattern;
    bool fits;
  };
  // Only slots where the pattern holds a ring are compared. {2, -1, 2} takes {-1, 2, -1} because
  // its middle is free, while {1, -1, -1} refuses {1, 3, -1} on the big slot alone, even though
  // the middle ring would fit and the colours match.
  const Case cases[] = {
      {{2, -1, 2}, {-1, 2, -1}, true},  {{1, -1, -1}, {1, 3, -1}, false},  // the big slot is taken
      {{-1, 4, -1}, {2, -1, -1}, true},  // a taken middle slot does not matter to a big ring
      {{0, 1, 2}, {-1, -1, -1}, true},   // nothing to place fits even a full cell
      {{0, 1, 2}, {-1, -1, 3}, false},
  };
  for (const Case& c : cases) {
    RingsController& cell = NewCell(c.cell);
    EXPECT_EQ(cell.CanMerge(c.pattern), c.fits)
        << cell.ringStates[0] << cell.ringStates[1] << cell.ringStates[2];
    cell.node().destroyImmediate();
  }
}

TEST_F(RingCellTest, ThreeRingsOfOneColourRaiseTheEventOnceThenFlashInThatColour) {
  RingsController& cell = NewCell({2, -1, 2});
  std::vector<int> raised;
  auto c = cell.MergeColor.connect([&](int color) {
    raised.push_back(color);
    // Checked inside the handler, since that is the only moment at which the order shows: the
    // slots are complete and the event is out, but the clear trigger is not yet set.
    EXPECT_FALSE(cell.animator->isTriggerSet(RingsController::clearTrigger))
        << "the flash follows the handlers";
  });
  cell.Merge(RingSlots{-1, 2, -1});
  EXPECT_EQ(cell.ringStates, (RingSlots{2, 2, 2}));
  EXPECT_EQ(raised, std::vector<int>{2});
  // The trigger takes effect when the animator runs, so the state can be read only after a frame.
  world.frame();
  EXPECT_EQ(cell.animator->currentState(), "Clear");
  EXPECT_EQ(cell.animatedImage->color, Theme().spriteColors[2]);
}

TEST_F(RingCellTest, MixedColoursRaiseNothing) {
  RingsController& cell = NewCell({2, -1, 5});
  int raised = 0;
  auto c = cell.MergeColor.connect([&](int) { ++raised; });
  cell.Merge(RingSlots{-1, 2, -1});
  EXPECT_EQ(cell.ringStates, (RingSlots{2, 2, 5}));
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(cell.GetColors(), (std::vector<int>{2, 2, 5}));
  EXPECT_TRUE(cell.IsFull());
}

TEST_F(RingCellTest, AnOccupiedSlotIsNotOverwrittenOneByOne) {
  RingsController& cell = NewCell({-1, 3, -1});
  // Slot 1 already holds 3, so the call has to leave the slots alone.
  cell.Merge(1, 7);
  EXPECT_EQ(cell.ringStates, (RingSlots{-1, 3, -1}));
}

TEST_F(RingCellTest, ClearingEmptiesTheSlotsAtOnceAndFadesTheRingsAQuarterSecondLater) {
  RingsController& cell = NewCell({4, 4, 0});
  world.frame();
  cell.Clear(4);
  // No frame has run since Clear, so the slots change within the call itself. Of {4, 4, 0} only
  // the two slots of colour 4 go to -1; the 0 is a real colour, not an empty slot.
  EXPECT_EQ(cell.ringStates, (RingSlots{-1, -1, 0}));
  const auto rings = cell.Rings();
  world.frame();
  EXPECT_NE(rings[0]->animator->currentState(), "Fade") << "the picture waits";
  // 0.25 s is 15 frames from the one that started the wait.
  for (int i = 0; i < 14; ++i) world.frame();
  EXPECT_EQ(rings[0]->animator->currentState(), "Fade");
  EXPECT_EQ(rings[1]->animator->currentState(), "Fade");
  // The ring of colour 0 was not cleared, so the delayed fade has to pass it by.
  EXPECT_NE(rings[2]->animator->currentState(), "Fade");
  EXPECT_EQ(cell.animator->currentState(), "Clear");
  EXPECT_EQ(cell.animatedImage->color, Theme().spriteColors[4]);
}

TEST_F(RingCellTest, ARingPlacedDuringTheWaitIsNotFadedByIt) {
  RingsController& cell = NewCell({4, -1, -1});
  cell.Clear(4);
  cell.Merge(0, 1);
  // Twenty frames run past the 15 of the wait. By then slot 0 holds the new colour 1, and a fade
  // applied without regard to that would hide a ring that is still on the board.
  for (int i = 0; i < 20; ++i) world.frame();
  EXPECT_NE(cell.bigRing->animator->currentState(), "Fade");
  EXPECT_TRUE(Shown(*cell.bigRing));
}

TEST_F(RingCellTest, EveryRingShowsItsColourAndItsMark) {
  RingsController& cell = NewCell({0, 3, 6});
  const ThemePreset& theme = Theme();
  // The highest colour placed is 6, so seven marks are needed before the indexing below is valid.
  ASSERT_GE(theme.ringMarks.size(), 7u);
  const auto rings = cell.Rings();
  for (std::size_t i = 0; i < 3; ++i) {
    // One colour number indexes the theme's sprite colours, label colours and marks alike, so the
    // three lists have to stay in the same order.
    const auto colour = static_cast<std::size_t>(cell.ringStates[i]);
    EXPECT_EQ(rings[i]->image->color, theme.spriteColors[colour]);
    ASSERT_FALSE(rings[i]->marks.empty());
    for (Node* mark : rings[i]->marks) {
      EXPECT_TRUE(mark->activeSelf());
      EXPECT_EQ(mark->child(0).image()->color, theme.labelColors[colour])
          << "marks in the colour's label colour";
    }
  }
  // Two colours with different marks draw different shapes.
  EXPECT_NE(theme.ringMarks[0], theme.ringMarks[3]);
}

TEST_F(RingCellTest, AColourTheThemeDoesNotHaveIsRefusedWithTheMessage) {
  // A copy is cut down, so the theme object held by the controller keeps all its colours. Five
  // colours leave the indexes 0 to 4, which makes 5 the first one refused.
  auto few = std::make_shared<ThemePreset>(*ThemeController::Instance(ctx).CurrentTheme());
  few->spriteColors.resize(5);
  few->name = "five";
  ThemeController::Instance(ctx).SetCurrentTheme(few);
  RingsController& cell = NewCell();
  cell.Merge(0, 5);
  EXPECT_TRUE(ctx.log().contains("Current theme has not enough ring colors"));
  EXPECT_EQ(cell.ringStates[0], 5) << "the slot written before the failure stays written";
}

TEST_F(RingCellTest, TheOutlineShowsOnlyWhileHighlighted) {
  RingsController& cell = NewCell();
  EXPECT_FALSE(cell.Highlighted());
  cell.Highlight(true);
  EXPECT_TRUE(cell.Highlighted());
  cell.Highlight(false);
  EXPECT_FALSE(cell.Highlighted());
}

}  // namespace
}  // namespace tb
