// The "Select for Clipboard" dialog of Copy Levels... and Cut Levels...
#pragma once

// Shows "SelectClip" over the main window with a line per level, none
// selected; OK copies (with cut, cuts) the selected levels to the clipboard,
// and copies nothing when none is selected. Cancel changes nothing.
void ChooseLevelsForClipboard(bool cut);
