// The editing mode of the map view: switching it, with the exit actions of the
// mode left, and the prompt lines the palette pane shows for each mode.
#pragma once

// The lines the palette pane shows instead of the tiles while in a mode.
struct ModePromptLines {
  int count;  // 0 for MODE_PLACE and for a value that is no mode
  const char* lines[6];
};

// Switches EditMode to mode: leaving MODE_SELECT_REGION ends the region,
// leaving MODE_PREVIEW stops the preview (also when mode is the same); any
// drag on the map ends and the palette shows the new mode's prompt; entering
// MODE_PREVIEW starts the preview. A value that is no mode changes nothing.
void SetEditMode(int mode);

// The prompt of a mode; no lines for MODE_PLACE or a value that is no mode.
const ModePromptLines& ModePrompt(int mode);
