      * Every picture symbol and usage the scanner accepts.
       01  SIZES.
           05  ALNUM          PIC X(3).
           05  ALPHA          PIC AAA.
           05  NUM-UNSIGNED   PIC 9(5).
           05  NUM-SIGNED     PIC S9(5)V99.
           05  EDIT-COMMA     PIC ZZ,ZZ9.99.
           05  EDIT-STARS     PIC $***,**9.99.
           05  EDIT-FLOAT     PIC *(5)9.
           05  EDIT-PLUS      PIC +9(8).
           05  EDIT-MINUS     PIC -(4)9.
           05  EDIT-CR        PIC 9(5)CR.
           05  EDIT-DB        PIC ZZ9DB.
           05  EDIT-SLASH     PIC 99/99/99.
           05  EDIT-ZERO      PIC 9990.
           05  EDIT-B         PIC XBXBX.
           05  SCALED         PIC 9(3)PP.
           05  POINT-ONLY     PIC V99.
           05  KANJI          PIC N(4).
           05  BIN-2          PIC S9(4) BINARY.
           05  BIN-4          PIC S9(9) BINARY.
           05  BIN-8          PIC S9(18) BINARY.
           05  COMP-2B        PIC 9(4) COMP.
           05  COMP-4B        PIC 9(5) COMP-4.
           05  COMP-10        PIC S9(10) COMPUTATIONAL.
           05  COMP-4L        PIC S9(12) COMPUTATIONAL-4.
           05  NATIVE-2       PIC S9(3) COMP-5.
           05  NATIVE-8       PIC 9(15) COMP-5.
           05  FLOAT-S        COMP-1.
           05  FLOAT-D        COMP-2.
           05  PACKED-ODD     PIC S9(7)V99 COMP-3.
           05  PACKED-EVEN    PIC S9(6) PACKED-DECIMAL.
           05  PACKED-LONG    PIC 9(4) COMPUTATIONAL-3.
           05  SEP-LEAD       PIC S9(5) SIGN LEADING SEPARATE.
           05  SEP-TRAIL      PIC S9(3)V9 SIGN IS TRAILING SEPARATE.
           05  LAST-ONE       PIC X.
