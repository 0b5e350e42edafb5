// Keeps the game library non-empty while its subsystems are built.
