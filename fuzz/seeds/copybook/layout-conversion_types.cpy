	      * TYPES-RECORD: one field of every kind, as conversion tests use
       01  TYPES-RECORD.
           05  T-STRING              PIC X(10).
           05  T-NUM-DISPLAY         PIC 9(5) USAGE DISPLAY.
           05  T-NUM-SIGNED          PIC S9(5).
           05  T-SIGN-LEAD           PIC S9(5) SIGN LEADING.
           05  T-SIGN-TRAIL          PIC S9(5) SIGN IS TRAILING.
           05  T-SIGN-SEP            PIC S9(5)
                                     SIGN TRAILING SEPARATE CHARACTER.
           05  T-DECIMAL             PIC S9(5)V99.
           05  T-SCALED-P            PIC 9(3)PPP.
           05  T-SCALED-LEAD         PIC SVPPP9(4).
           05  T-BIN-2               PIC S9(4) COMP.
           05  T-BIN-4               PIC S9(9) COMP-4.
           05  T-BIN-8               PIC S9(18) BINARY.
           05  T-BIN-10              PIC 9(10) COMPUTATIONAL.
           05  T-BIN-USAGE           USAGE IS BINARY PIC S9(12).
           05  T-NATIVE              PIC S9(4) COMP-5.
           05  T-NATIVE-SMALL        PIC 99 COMP-5.
           05  T-FLOAT               COMP-1.
           05  T-DOUBLE              USAGE COMP-2.
           05  T-PACKED              PIC S9(13)V99 COMP-3.
           05  T-PACKED-U            PIC 9(4) PACKED-DECIMAL.
           05  T-PACKED-C            PIC S9(3) COMPUTATIONAL-3.
           05  T-EDIT-1              PIC $$$,$$9.99CR.
           05  T-EDIT-2              PIC +ZZZ,ZZ9.99.
           05  T-EDIT-3              PIC ***,**9.99DB.
           05  T-EDIT-4              PIC 99/99/9999.
           05  T-EDIT-5              PIC 999B999B999.
           05  T-EDIT-6              PIC 9990.
           05  T-EDIT-7              PIC -(6)9.
           05  T-EDIT-8              PIC ZZZ9.99 BLANK WHEN ZERO.
           05  T-JUST                PIC X(8) JUSTIFIED RIGHT.
           05  T-GROUP-COMP3 USAGE COMP-3.
               10  T-G1              PIC S9(5).
               10  T-G2              PIC S9(3)V9.
           05  T-ARRAY OCCURS 3 TIMES INDEXED BY T-IX T-JX.
               10  T-A-CODE          PIC X(2).
               10  T-A-AMT           PIC S9(5)V99 COMP-3.
               10  T-A-SUB OCCURS 2.
                   15  T-A-SUB-V     PIC 9.
           05  T-TABLE OCCURS 2 ASCENDING KEY IS T-KEY
                                INDEXED BY T-KX.
               10  T-KEY             PIC X(3).
               10  T-VAL             PIC 9(3).
           05  FILLER                PIC X(5).
           05                        PIC X(3).
