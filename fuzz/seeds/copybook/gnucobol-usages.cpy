      *-----------------------------------------------------------------
      *  Usages without a PICTURE, embedded signs, unsigned packed,
      *  one-byte machine binaries, COMP-X, INDEX and a pointer.
      *-----------------------------------------------------------------
       01  USAGES-RECORD.
           05  U-LEAD              PIC S9(3) SIGN LEADING.
           05  U-TRAIL             PIC S9(3)V9 SIGN IS TRAILING.
           05  U-CHAR              BINARY-CHAR.
           05  U-UCHAR             BINARY-CHAR UNSIGNED.
           05  U-SHORT             BINARY-SHORT.
           05  U-LONG              BINARY-LONG UNSIGNED.
           05  U-DOUBLE            BINARY-DOUBLE SIGNED.
           05  U-FSHORT            FLOAT-SHORT.
           05  U-FLONG             FLOAT-LONG.
           05  U-COMP6             PIC 9(5)V99 COMP-6.
           05  U-NATIVE-1          PIC S99 COMP-5.
           05  U-COMPX             PIC 9(5) COMP-X.
           05  U-INDEX             USAGE INDEX.
           05  U-POINTER           USAGE POINTER.
           05  U-POINTER-BYTES REDEFINES U-POINTER PIC X(8).
