000100 01  ORDER-REC.
000200     05  ORDER-ID        PIC 9(6).
000300     05  CUST-NAME       PIC X(20).
000400     05  CUST-KANA REDEFINES CUST-NAME PIC N(10).
000500     05  ORDER-LINE OCCURS 2 TIMES INDEXED BY LX.
000600         10  ITEM-CODE   PIC X(4).
000700         10  AMOUNT      PIC S9(7)V99 COMP-3. *> ã‡äz (ê≈çû, â~)
000800     05  STATUS          PIC X VALUE 'A'.
      * generated from a FORM definition
       01  FORM-REC.
