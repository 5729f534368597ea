// Keeps the platform library non-empty while no folder has added to it.
