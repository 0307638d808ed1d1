      *-----------------------------------------------------------------
      *  One field of every encoding a COBOL program writes.
      *-----------------------------------------------------------------
       01  FIELDS-RECORD.
           05  F-TEXT              PIC X(12).
           05  F-ZONED             PIC S9(5)V99.
           05  F-ZONED-U           PIC 9(4).
           05  F-LEAD              PIC S9(3)V9
                                   SIGN IS LEADING SEPARATE.
           05  F-TRAIL             PIC S9(3)V9
                                   SIGN IS TRAILING SEPARATE.
           05  F-PACKED            PIC S9(7)V99 COMP-3.
           05  F-PACKED-EVEN       PIC 9(4) COMP-3.
           05  F-PACKED-DEC        PIC SV9(3) PACKED-DECIMAL.
           05  F-BIN-2             PIC S9(4) BINARY.
           05  F-BIN-4             PIC 9(9) COMP.
           05  F-BIN-8             PIC S9(15)V99 COMP-4.
           05  F-BIN-DEC           PIC S9(3)V99 COMPUTATIONAL.
           05  F-NATIVE-2          PIC 9(4) COMP-5.
           05  F-NATIVE-4          PIC S9(9) COMP-5.
           05  F-NATIVE-8          PIC S9(18) COMP-5.
           05  F-FLOAT             COMP-1.
           05  F-DOUBLE            COMP-2.
           05  F-KANJI             PIC X(10).
