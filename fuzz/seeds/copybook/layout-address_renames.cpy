       01  ADDRESS-REC.
           05  ADDR-LINE1         PIC X(30).
           05  ADDR-LINE2         PIC X(30).
           05  ADDR-CITY          PIC X(20).
           05  ADDR-STATE         PIC XX.
           05  ADDR-ZIP.
               10  ADDR-ZIP5      PIC 9(5).
               10  ADDR-ZIP4      PIC 9(4).
       66  ADDR-STREET RENAMES ADDR-LINE1 THRU ADDR-LINE2.
       66  ADDR-LOCALITY RENAMES ADDR-CITY THROUGH ADDR-ZIP.
       66  ADDR-POSTCODE RENAMES ADDR-ZIP.
       77  ADDR-COUNT             PIC 9(4) COMP VALUE 0.
       77  ADDR-MAX               PIC 9(4) COMP VALUE 9999.
