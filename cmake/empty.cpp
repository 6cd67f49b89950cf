// Placeholder translation unit for a library that has only headers.
