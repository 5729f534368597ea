/* Control ids of the "CheckSet" dialog, shared by its template and its
   procedure. Plain defines only, so that the resource compiler can include
   this file too. */
#ifndef KERBMAZE_CHECK_CHECK_IDS_H
#define KERBMAZE_CHECK_CHECK_IDS_H

#define IDC_CHECK_SUMMARY 100
#define IDC_CHECK_LIST 101
#define IDC_CHECK_GOTO 102
#define IDC_CHECK_AGAIN 103

#endif
