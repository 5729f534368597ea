// The web page of a level set that kerbmaze-tool report writes: one table row
// per level with its facts, its picture and Check Level Set's findings.
#pragma once
#include <string>
#include <vector>

#include "check/level_check.h"
#include "level/level_set.h"

// The name of the picture file of the level at 1-based position, "level-007.png",
// or with large set "level-007-large.png".
std::string PictureFileName(unsigned position, bool large);

// text as HTML character data or an attribute value: & < > " and ' become
// references, the bytes 0x80 to 0xFF stand for their Windows-1252 characters
// (as numeric references, so the page is plain ASCII), a carriage return is
// dropped and any other control character, like a byte Windows-1252 leaves
// undefined, becomes U+FFFD. Tabs and line feeds stay.
std::string HtmlText(const char* text);

// The whole page index.html for set, titled by setName: a row per level with
// number, map picture (linked to its large picture when largePictures is set,
// else to itself), title, password, chips required and on the map, time, hint,
// monster count and the level's findings, each with its severity; a finding
// on the set as a whole (level 0) stands above the table. findings are
// CheckLevelSet's for the set.
std::string ReportPage(const char* setName, const LevelSet& set, const std::vector<CheckFinding>& findings,
                       bool largePictures);
