      *-----------------------------------------------------------------
      *  A host record: mixed and double-byte text, EBCDIC zoned with
      *  every sign place, packed, big-endian binary.
      *-----------------------------------------------------------------
       01  HOST-RECORD.
           05  H-KEY               PIC 9(6).
           05  H-NAME              PIC X(20).
           05  H-KANA              PIC X(8).
           05  H-KANJI             PIC N(6).
           05  H-AMOUNT            PIC S9(7)V99.
           05  H-LEAD              PIC S9(3)V9
                                   SIGN IS LEADING SEPARATE.
           05  H-TRAIL             PIC S9(3)
                                   SIGN IS TRAILING SEPARATE.
           05  H-BALANCE           PIC S9(9)V99 COMP-3.
           05  H-QTY               PIC S9(4) COMP.
           05  H-COUNT             PIC 9(9) COMP-5.
           05  H-MEMO              PIC X(24).
