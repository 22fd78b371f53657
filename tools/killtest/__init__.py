"""The kill test: SIGKILL the game at random moments while the bot plays, and check its save."""
