000100*-----------------------------------------------------------------
000200*  受注ファイル (ORDER FILE)  明細は最大 3 行
000300*-----------------------------------------------------------------
000400 01  ORDER-RECORD.
000500     05  ORD-NUMBER              PIC 9(10).
000600     05  ORD-DATE                PIC 9(8).
000700     05  ORD-CUSTOMER            PIC X(10).
000800     05  ORD-STATUS              PIC X VALUE 'N'.
000900     05  ORD-LINES OCCURS 3 TIMES.
001000         10  LINE-ITEM           PIC X(8).
001100         10  LINE-QTY            PIC S9(5) COMP-3.
001200         10  LINE-PRICE          PIC S9(7)V99 COMP-3.
001300         10  LINE-DISCOUNT       PIC S9(3)V9
001400                                 SIGN IS LEADING SEPARATE.
001500         10  LINE-TAX OCCURS 2 TIMES.
001600             15  TAX-CODE        PIC XX.
001700             15  TAX-RATE        PIC 9V999 COMP-3.
001800     05  ORD-TOTAL               PIC S9(11)V99 COMP-3.
001900     05  ORD-WEIGHT              COMP-2.
002000     05  ORD-MEMO                PIC X(20).      *> 備考
