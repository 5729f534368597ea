/* Control ids of the level dialogs' templates, shared by the resource file and
   the dialog procedures. Plain defines only, so that the resource compiler can
   include this file too. */
#ifndef KERBMAZE_DIALOGS_DIALOG_IDS_H
#define KERBMAZE_DIALOGS_DIALOG_IDS_H

/* The number dialogs' field: an edit control, or a combo box when it offers choices. */
#define IDC_NUMBER_FIELD 100

/* The tile picker's drop-down list of names and the frame of its picture. */
#define IDC_PIECE_LIST 100
#define IDC_PIECE_PICTURE 101

/* The level properties dialog "PROPERTIES". */
#define IDC_PROP_TITLE 100
#define IDC_PROP_PASSWORD 101
#define IDC_PROP_NEW_PASSWORD 102
#define IDC_PROP_HINT 103
#define IDC_PROP_CHIPS 104
#define IDC_PROP_CHIPS_AVAILABLE 105
#define IDC_PROP_TIME 106

/* The level order dialog "ORDER". */
#define IDC_ORDER_LIST 100
#define IDC_ORDER_MOVE_DOWN 101
#define IDC_ORDER_MOVE_UP 102
#define IDC_ORDER_INSERT 103
#define IDC_ORDER_DELETE 104
#define IDC_ORDER_CLONE 105
#define IDC_ORDER_RENUMBER 106
#define IDC_ORDER_PROPERTIES 107
#define IDC_ORDER_GOTO 108

/* The monster order dialog "MONSTERORDER". */
#define IDC_MONSTER_LIST 100
#define IDC_MONSTER_FIRST 101
#define IDC_MONSTER_UP 102
#define IDC_MONSTER_DOWN 103
#define IDC_MONSTER_LAST 104

#endif
