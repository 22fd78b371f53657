"""The soak: the bot plays a thousand levels in a row, and memory, errors and speed are checked."""
