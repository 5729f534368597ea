/* Control ids of the print progress dialog, shared by its template and its
   procedure. Plain defines only, so that the resource compiler can include
   this file too. */
#ifndef KERBMAZE_REPORTS_REPORT_IDS_H
#define KERBMAZE_REPORTS_REPORT_IDS_H

/* "Now Printing: " and the "level %d..." line below it. */
#define IDC_PRINT_NOW 100
#define IDC_PRINT_LEVEL 101

#endif
