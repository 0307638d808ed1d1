       01  MIXED-RECORD.
           05  B-ID                PIC 9(10).
           05  B-NAME              PIC X(20).
           05  B-AMOUNT            PIC S9(7)V99.
           05  B-ADJUST            PIC S9(5) SIGN LEADING SEPARATE.
           05  B-BALANCE           PIC S9(9)V99 COMP-3.
           05  B-QTY               PIC S9(4) BINARY.
           05  B-COUNT             PIC 9(9) BINARY.
           05  B-CODE              PIC X(4).
           05  B-RATE              PIC 9V999 COMP-3.
           05  B-TOTAL             PIC S9(15)V99 COMP-3.
           05  B-FLAG              PIC X.
           05  B-POINTS            PIC S9(9) COMP-5.
           05  B-RATIO             COMP-2.
