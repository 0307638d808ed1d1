      *-----------------------------------------------------------------
      *  A record that GnuCOBOL writes with varying lengths, and as
      *  lines of a line sequential file.
      *-----------------------------------------------------------------
       01  VARIABLE-RECORD.
           05  V-KEY               PIC 9(4).
           05  V-NAME              PIC X(20).
           05  V-AMOUNT            PIC S9(5)V99.
           05  V-LEAD              PIC S9(3)
                                   SIGN IS LEADING SEPARATE.
           05  V-PACKED            PIC S9(7) COMP-3.
           05  V-NOTE              PIC X(24).
