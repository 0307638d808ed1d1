      * Exit parameter list, aligned for the calling program
       01  EXIT-PARMS.
           05  EP-FUNCTION        PIC X.
           05  EP-RESP            PIC S9(8) COMP SYNC.
           05  EP-RESP2           PIC S9(8) COMP SYNCHRONIZED.
           05  EP-FLAG            PIC X.
           05  EP-DATA-PTR        USAGE IS POINTER SYNC.
           05  EP-LEN             PIC S9(4) COMP SYNC.
           05  EP-ENTRY OCCURS 4.
               10  EP-E-TYPE      PIC X.
               10  EP-E-ADDR      POINTER SYNC.
               10  EP-E-LEN       PIC S9(9) COMP-5 SYNC.
           05  EP-TOTAL           PIC S9(15) COMP-3 SYNC.
           05  EP-COUNT           BINARY-LONG SYNC.
           05  EP-END             PIC X.
