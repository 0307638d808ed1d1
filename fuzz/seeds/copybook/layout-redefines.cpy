      * REDEFINES beside, inside and over repeated blocks.
       01  REDEF-REC.
           05  HEADER         PIC X(12).
           05  HEADER-PARTS REDEFINES HEADER OCCURS 3 PIC X(4).
           05  TABLE-A OCCURS 3.
               10  AMOUNT     PIC 9(4).
               10  AMOUNT-X REDEFINES AMOUNT PIC X(4).
               10  CODE-A     PIC XX.
           05  DATE-8         PIC 9(8).
           05  DATE-PARTS REDEFINES DATE-8.
               10  DATE-YYYY  PIC 9(4).
               10  DATE-MMDD  PIC 9(4).
           05  MATRIX OCCURS 2.
               10  ROW-ID     PIC X.
               10  SLOTS OCCURS 3.
                   15  SLOT-A PIC 99.
                   15  SLOT-B PIC X.
           05  TAIL           PIC X(3).
