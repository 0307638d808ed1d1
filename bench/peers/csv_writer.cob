      * The peer of rosk dump --csv: reads the mixed record and writes
      * every field to a line-sequential file, comma-separated, through
      * numeric-edited items (buffered by the runtime, unlike DISPLAY).
       IDENTIFICATION DIVISION.
       PROGRAM-ID. CSV-WRITER.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT IN-FILE ASSIGN TO WS-PATH
               ORGANIZATION IS SEQUENTIAL.
           SELECT OUT-FILE ASSIGN TO WS-OUT
               ORGANIZATION IS LINE SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  IN-FILE.
           COPY "mixed86.cpy".
       FD  OUT-FILE.
       01  OUT-LINE                PIC X(200).
       WORKING-STORAGE SECTION.
       01  WS-PATH                 PIC X(1024).
       01  WS-OUT                  PIC X(1024).
       01  WS-EOF                  PIC X VALUE "N".
       01  WS-LINE.
           05  W-ID                PIC 9(10).
           05  FILLER              PIC X VALUE ",".
           05  W-NAME              PIC X(20).
           05  FILLER              PIC X VALUE ",".
           05  W-AMOUNT            PIC -9(7).99.
           05  FILLER              PIC X VALUE ",".
           05  W-ADJUST            PIC -9(5).
           05  FILLER              PIC X VALUE ",".
           05  W-BALANCE           PIC -9(9).99.
           05  FILLER              PIC X VALUE ",".
           05  W-QTY               PIC -9(4).
           05  FILLER              PIC X VALUE ",".
           05  W-COUNT             PIC 9(9).
           05  FILLER              PIC X VALUE ",".
           05  W-CODE              PIC X(4).
           05  FILLER              PIC X VALUE ",".
           05  W-RATE              PIC 9.999.
           05  FILLER              PIC X VALUE ",".
           05  W-TOTAL             PIC -9(15).99.
           05  FILLER              PIC X VALUE ",".
           05  W-FLAG              PIC X.
           05  FILLER              PIC X VALUE ",".
           05  W-POINTS            PIC -9(9).
           05  FILLER              PIC X VALUE ",".
           05  W-RATIO             PIC -9(9).9(6).
       PROCEDURE DIVISION.
           ACCEPT WS-PATH FROM ARGUMENT-VALUE
           ACCEPT WS-OUT FROM ARGUMENT-VALUE
           OPEN INPUT IN-FILE
           OPEN OUTPUT OUT-FILE
           PERFORM UNTIL WS-EOF = "Y"
               READ IN-FILE
                   AT END MOVE "Y" TO WS-EOF
                   NOT AT END
                       MOVE B-ID TO W-ID
                       MOVE B-NAME TO W-NAME
                       MOVE B-AMOUNT TO W-AMOUNT
                       MOVE B-ADJUST TO W-ADJUST
                       MOVE B-BALANCE TO W-BALANCE
                       MOVE B-QTY TO W-QTY
                       MOVE B-COUNT TO W-COUNT
                       MOVE B-CODE TO W-CODE
                       MOVE B-RATE TO W-RATE
                       MOVE B-TOTAL TO W-TOTAL
                       MOVE B-FLAG TO W-FLAG
                       MOVE B-POINTS TO W-POINTS
                       MOVE B-RATIO TO W-RATIO
                       WRITE OUT-LINE FROM WS-LINE
               END-READ
           END-PERFORM
           CLOSE IN-FILE OUT-FILE
           STOP RUN.
