// The File menu's Save Level Picture command: the level shown, as a bitmap file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The name the dialog offers for the picture of the level at 1-based
// position titled title: "7 KEY CELLAR.bmp", every character a file name
// cannot hold (\ / : * ? " < > | and control characters) as '_'; "7.bmp"
// for an empty title.
std::string LevelPictureName(unsigned position, const char* title);

// A bitmap file of a packed device-independent bitmap (as UiDrawMapPicture
// makes it): the 14-byte file header, then dib. Empty when dib is shorter
// than its own header.
std::vector<uint8_t> BitmapFile(const std::vector<uint8_t>& dib);

// Asks for a file name in the save dialog, offering LevelPictureName of the
// level shown, and writes the whole map of the working level, unsaved edits
// included, as the map pane draws it at the map scale, whole or not at all.
// A cancel, or an empty set, changes nothing; a picture that cannot be drawn
// or written is reported as "Error writing level picture '%s'".
void SaveLevelPictureCommand();
