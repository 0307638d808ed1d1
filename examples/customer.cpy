000100*-----------------------------------------------------------------
000200*  顧客マスタ レコード (CUSTOMER MASTER RECORD)
000300*-----------------------------------------------------------------
000400 01  CUSTOMER-RECORD.
000500     05  CUST-KEY.
000600         10  CUST-BRANCH         PIC X(3).
000700         10  CUST-NUMBER         PIC 9(7).
000800     05  CUST-NAME               PIC X(30).
000900     05  CUST-NAME-KANJI         PIC N(10).           *> 漢字氏名
001000     05  CUST-KIND               PIC X.
001100     05  CUST-BIRTH-DATE         PIC 9(8).
001200     05  CUST-BIRTH-PARTS REDEFINES CUST-BIRTH-DATE.
001300         10  CUST-BIRTH-YYYY     PIC 9(4).
001400         10  CUST-BIRTH-MM       PIC 99.
001500         10  CUST-BIRTH-DD       PIC 99.
001600     05  CUST-BALANCE            PIC S9(9)V99 COMP-3. *> 残高
001700     05  CUST-CREDIT-LIMIT       PIC S9(7) COMP-3.
001800     05  CUST-ORDER-COUNT        PIC 9(4) BINARY.
001900     05  CUST-POINTS             PIC S9(9) COMP-5.
002000     05  CUST-PHONE OCCURS 2 TIMES.
002100         10  CUST-PHONE-KIND     PIC X.
002200         10  CUST-PHONE-NUMBER   PIC X(15).
002300     05  CUST-LAST-AMOUNT        PIC S9(5)V99.
002400     05  FILLER                  PIC X(10).
