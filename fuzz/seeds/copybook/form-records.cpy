000000 01  CUSTREC.
000000        05  NAME                 PIC X(20).
000000        05  ROWS                 OCCURS 3 TIMES.
000000             10  QTY             PIC 9(05).
000000             10  MEMO            PIC N(05)  OCCURS 2 TIMES.
000000        05  TOTAL                PIC 9(09).
