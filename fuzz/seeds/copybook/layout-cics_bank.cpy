      *****************************************************************
      * Customer inquiry COMMAREA                                      
      *****************************************************************
          01  INQCUST-COMMAREA.
              03 INQCUST-EYE                  PIC X(4).
              03 INQCUST-SCODE                PIC X(6).
              03 INQCUST-CUSTNO               PIC 9(10).
              03 INQCUST-NAME                 PIC X(60).
              03 INQCUST-ADDR                 PIC X(160).
              03 INQCUST-DOB.
                 05 INQCUST-DOB-DD            PIC 99.
                 05 INQCUST-DOB-MM            PIC 99.
                 05 INQCUST-DOB-YYYY          PIC 9999.
              03 INQCUST-CREDIT-SCORE         PIC 999.
              03 INQCUST-CS-REVIEW-DT.
                 05 INQCUST-CS-REVIEW-DD      PIC 99.
                 05 INQCUST-CS-REVIEW-MM      PIC 99.
                 05 INQCUST-CS-REVIEW-YYYY    PIC 9999.
              03 INQCUST-INQ-SUCCESS          PIC X.
                 88 INQCUST-INQ-OK            VALUE 'Y'.
                 88 INQCUST-INQ-FAILED        VALUE 'N'.
              03 INQCUST-INQ-FAIL-CD          PIC X.
                 88 INQCUST-NOT-FOUND         VALUE '1'.
                 88 INQCUST-DB-ERROR          VALUE '2' THRU '4'.
              03 INQCUST-PCB-POINTER          POINTER.
              03 INQCUST-DATA-PTR             USAGE IS POINTER.
              03 INQCUST-RESP                 PIC S9(8) COMP.
              03 INQCUST-RESP2                PIC S9(8) COMP.
              03 INQCUST-TASKN                PIC S9(7) COMP-3.
              03 INQCUST-ACCT-COUNT           PIC S9(4) COMP-5.
              03 INQCUST-ACCTS OCCURS 1 TO 20 TIMES
                               DEPENDING ON INQCUST-ACCT-COUNT.
                 05 INQCUST-ACC-NO            PIC 9(8).
                 05 INQCUST-ACC-TYPE          PIC X(8).
                 05 INQCUST-ACC-BAL           PIC S9(10)V99 COMP-3.
                 05 INQCUST-ACC-STATUS        PIC X.
                    88 INQCUST-ACC-OPEN       VALUE 'O'.
                    88 INQCUST-ACC-CLOSED     VALUE 'C'.
