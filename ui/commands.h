/* Command ids of the editor's menu bar and accelerators, grouped by menu in steps of 16.
   Plain defines only, so that the resource compiler can include this file too. */
#ifndef KERBMAZE_UI_COMMANDS_H
#define KERBMAZE_UI_COMMANDS_H

/* File */
#define CMD_FILE_NEW 16
#define CMD_FILE_OPEN 17
#define CMD_FILE_SAVE 18
#define CMD_FILE_SAVE_AS 19
#define CMD_FILE_SUMMARY 20
#define CMD_FILE_PRINT 21
#define CMD_FILE_EXIT 22
#define CMD_FILE_SAVE_PICTURE 23
/* The four recent files on the File menu, most recent first */
#define CMD_FILE_RECENT_FIRST 28
#define CMD_FILE_RECENT_LAST 31

/* Edit */
#define CMD_EDIT_UNDO 32
#define CMD_EDIT_REVERT 33
#define CMD_EDIT_SELECT 34
#define CMD_EDIT_CUT 35
#define CMD_EDIT_COPY 36
#define CMD_EDIT_ERASE 37
#define CMD_EDIT_FILL 38
#define CMD_EDIT_CUT_LEVEL 39
#define CMD_EDIT_CUT_LEVELS 40
#define CMD_EDIT_COPY_LEVEL 41
#define CMD_EDIT_COPY_LEVELS 42
#define CMD_EDIT_PASTE 43
#define CMD_EDIT_REDO 46

/* Level */
#define CMD_LEVEL_NEW 48
#define CMD_LEVEL_DELETE 49
#define CMD_LEVEL_NEXT 50
#define CMD_LEVEL_PREVIOUS 51
#define CMD_LEVEL_GOTO 52
#define CMD_LEVEL_PROPERTIES 53
#define CMD_LEVEL_ORDER 55
#define CMD_LEVEL_MONSTER_ORDER 56
#define CMD_LEVEL_CHECK 57

/* Playtest; the movement preview has an accelerator (Alt+A) but no menu item */
#define CMD_PLAYTEST_RUN 64
#define CMD_PLAYTEST_BACKUP 65
#define CMD_PLAYTEST_RESTORE 66
#define CMD_PLAYTEST_PREVIEW 67
#define CMD_PLAYTEST_TWORLD 68
#define CMD_PLAYTEST_TWORLD_LYNX 69

/* Piece */
#define CMD_PIECE_CONNECT 80
#define CMD_PIECE_DISCONNECT 81
#define CMD_PIECE_SELECT_TILE 82

/* Options */
#define CMD_OPTIONS_SHOW_ERRORS 96
#define CMD_OPTIONS_SHOW_BLUE 97
#define CMD_OPTIONS_SHOW_INVISIBLE 98
#define CMD_OPTIONS_SHOW_CONCEALED 99
#define CMD_OPTIONS_CHECK 100
#define CMD_OPTIONS_SCALE 101
#define CMD_OPTIONS_FORCE_BW 102
#define CMD_OPTIONS_READ_ONLY 103
#define CMD_OPTIONS_AUTOSAVE 104
#define CMD_OPTIONS_UNDO_STEPS 105

/* Help */
#define CMD_HELP_CONTENTS 128
#define CMD_HELP_ABOUT 129

/* Every command id is below this bound; tables indexed by command id have this size. */
#define CMD_ID_LIMIT 160

#endif
