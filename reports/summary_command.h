// The File menu's Summary command.
#pragma once

// Asks for a file name in the summary dialog, offering and remembering it in
// SUMMARY; then commits the working level and writes the set's summary there.
// A cancel changes nothing. A file that cannot be created ("Couldn't create
// summary file '%s'") or written to the end ("Error writing summary file
// '%s'") is reported; SUMMARY keeps the chosen name either way.
void SummaryCommand();
