      * Usage before the picture, usage on a group, OCCURS DEPENDING.
       01  USAGE-REC.
           05  MAP-LEN        COMP  PIC S9(4).
           05  MAP-ATTR       PIC X.
           05  MAP-COUNT      COMP-3 PIC S9(5).
           05  COUNTERS COMP-5.
               10  CNT-A      PIC S9(4).
               10  CNT-B      PIC S9(9).
               10  CNT-C      PIC X(2).
           05  ITEM-COUNT     PIC 99 VALUE 5.
           05  ITEMS OCCURS 1 TO 5 TIMES DEPENDING ON ITEM-COUNT.
               10  ITEM-CODE  PIC X(3).
               10  ITEM-QTY   BINARY PIC 9(3).
