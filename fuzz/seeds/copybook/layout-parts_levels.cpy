       1  PARTS-RECORD.
         3  PART-KEY.
           5	PART-NO       PIC X(8).
           5  PART-REV      PIC 99.
         3  PART-DESC       PIC X(40).
         3  PART-QTY        PIC S9(7) COMP-3.
         3  PART-PRICE      PIC S9(5)V99 COMP-3.
         3  PART-SUPPLIERS  OCCURS 3.
           5  SUP-ID        PIC 9(6).
           5  SUP-LEAD-DAYS PIC 999.
       1  PARTS-TRAILER.
         3  TRL-COUNT       PIC 9(9).
         3  TRL-HASH        PIC S9(15) COMP-3.
