      *-----------------------------------------------------------------
      *  Writes ../order.dat: three records of order.cpy.
      *  Built and run by make-data.sh.
      *-----------------------------------------------------------------
       IDENTIFICATION DIVISION.
       PROGRAM-ID. MAKE-ORDER.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT ORDER-FILE ASSIGN TO "order.dat"
               ORGANIZATION IS SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  ORDER-FILE.
           COPY "order.cpy".
       PROCEDURE DIVISION.
           OPEN OUTPUT ORDER-FILE

           INITIALIZE ORDER-RECORD
           MOVE 2024000001 TO ORD-NUMBER
           MOVE 20240401 TO ORD-DATE
           MOVE "001-000001" TO ORD-CUSTOMER
           MOVE "N" TO ORD-STATUS
           MOVE "PEN-0001" TO LINE-ITEM (1)
           MOVE 10 TO LINE-QTY (1)
           MOVE 120.00 TO LINE-PRICE (1)
           MOVE -5.0 TO LINE-DISCOUNT (1)
           MOVE "T1" TO TAX-CODE (1, 1)
           MOVE 0.100 TO TAX-RATE (1, 1)
           MOVE "NOTE-A4" TO LINE-ITEM (2)
           MOVE 3 TO LINE-QTY (2)
           MOVE 450.50 TO LINE-PRICE (2)
           MOVE 0 TO LINE-DISCOUNT (2)
           MOVE "T1" TO TAX-CODE (2, 1)
           MOVE 0.100 TO TAX-RATE (2, 1)
           MOVE "R8" TO TAX-CODE (2, 2)
           MOVE 0.080 TO TAX-RATE (2, 2)
           MOVE 2551.50 TO ORD-TOTAL
           MOVE 1.25 TO ORD-WEIGHT
           MOVE "ï∂ãÔÇ‹Ç∆ÇﬂîÉÇ¢" TO ORD-MEMO
           WRITE ORDER-RECORD

           INITIALIZE ORDER-RECORD
           MOVE 2024000002 TO ORD-NUMBER
           MOVE 20240402 TO ORD-DATE
           MOVE "001-000002" TO ORD-CUSTOMER
           MOVE "C" TO ORD-STATUS
           MOVE "CHAIR-9" TO LINE-ITEM (1)
           MOVE -1 TO LINE-QTY (1)
           MOVE 15800.00 TO LINE-PRICE (1)
           MOVE 12.5 TO LINE-DISCOUNT (1)
           MOVE "T1" TO TAX-CODE (1, 1)
           MOVE 0.100 TO TAX-RATE (1, 1)
           MOVE -15800.00 TO ORD-TOTAL
           MOVE 7.3 TO ORD-WEIGHT
           MOVE "ï‘ïi" TO ORD-MEMO
           WRITE ORDER-RECORD

           INITIALIZE ORDER-RECORD
           MOVE 2024000003 TO ORD-NUMBER
           MOVE 20240415 TO ORD-DATE
           MOVE "002-000010" TO ORD-CUSTOMER
           MOVE "N" TO ORD-STATUS
           MOVE "DESK-XL" TO LINE-ITEM (1)
           MOVE 2 TO LINE-QTY (1)
           MOVE 89000.00 TO LINE-PRICE (1)
           MOVE -10.0 TO LINE-DISCOUNT (1)
           MOVE "T1" TO TAX-CODE (1, 1)
           MOVE 0.100 TO TAX-RATE (1, 1)
           MOVE "LAMP-S" TO LINE-ITEM (2)
           MOVE 4 TO LINE-QTY (2)
           MOVE 3980.00 TO LINE-PRICE (2)
           MOVE 0 TO LINE-DISCOUNT (2)
           MOVE "T1" TO TAX-CODE (2, 1)
           MOVE 0.100 TO TAX-RATE (2, 1)
           MOVE "CABLE-3M" TO LINE-ITEM (3)
           MOVE 12 TO LINE-QTY (3)
           MOVE 780.00 TO LINE-PRICE (3)
           MOVE 0 TO LINE-DISCOUNT (3)
           MOVE "T1" TO TAX-CODE (3, 1)
           MOVE 0.100 TO TAX-RATE (3, 1)
           MOVE 203480.00 TO ORD-TOTAL
           MOVE 48.75 TO ORD-WEIGHT
           MOVE "ñ@êlå¸ÇØ éäã}" TO ORD-MEMO
           WRITE ORDER-RECORD

           CLOSE ORDER-FILE
           STOP RUN.
