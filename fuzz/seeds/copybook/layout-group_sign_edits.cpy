      * Floating-point values, printed points before floating symbols,
      * and a SIGN clause on a group that its signed numbers take.
       01  AMOUNTS.
           05  AMT-RATE               COMP-2 VALUE 1.5E10.
           05  AMT-SMALL              COMP-2 VALUE -2.5E-3.
           05  AMT-DOLLARS            PIC $$,$$$.$$.
           05  AMT-STARS              PIC ***,***.**.
           05  AMT-PLUS               PIC +++,++9.99.
           05  AMT-SIGNED SIGN LEADING SEPARATE.
               10  AMT-S1             PIC S9(3).
               10  AMT-U1             PIC 9(3).
               10  AMT-S2             PIC S9(3) SIGN TRAILING.
               10  AMT-SUB.
                   15  AMT-S3         PIC S9(5)V99.
