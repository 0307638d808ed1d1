       01  MESSAGE-TABLE.
           05  MSG-HEADER.
               10  MSG-TITLE      PIC X(60) VALUE 'MONTHLY SETTLEMENT RE
      -    'PORT FOR ALL BRANCHES'.
               10  MSG-COUNT      PIC S9(3)V9 VALUE -12.5.
               10  MSG-RATE       PIC V999 VALUE .125.
               10  MSG-ZERO       PIC 9(5) VALUE ZEROS.
               10  MSG-HIGH       PIC X(2) VALUE HIGH-VALUES.
               10  MSG-QUOTE      PIC X(10) VALUE 'IT''S OK'.
               10  MSG-HEX        PIC X(2) VALUE X'0D0A'.
           EJECT
           05  MSG-STATUS         PIC 99
                                  VALUE 0.
               88  MSG-OK         VALUE 0 THRU 3, 5.
               88  MSG-WARN       VALUES ARE 4 6 7
                                             8 9.
               88  MSG-ERROR      VALUE 10 THRU 99.
           SKIP1
           05  MSG-LINES
               OCCURS 5 TIMES
               INDEXED BY MSG-IX.
               10  MSG-LINE-NO    PIC 9(2).
               10  MSG-LINE-TEXT
                   PIC X(78).
           05  MSG-TRAILER        PIC X(20) VALUE ALL '-'.
           05  MSG-NOTE           PIC X(40) VALUE "SAY ""HELLO""".
