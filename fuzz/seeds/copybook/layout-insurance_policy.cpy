000010*---------------------------------------------------------------- POLICY00
000020* POLICY RECORDS: COMMON PART, MOTOR, HOUSE AND ENDOWMENT         POLICY01
000030*---------------------------------------------------------------- POLICY02
000040  01  POLICY-COMMON.                                              POLICY03
000050      05  POL-KEY.                                                POLICY04
000060          10  POL-CUSTNO        PIC X(10).                        POLICY05
000070          10  POL-NUM           PIC 9(10).                        POLICY06
000080      05  POL-TYPE              PIC X.                            POLICY07
000090          88  POL-MOTOR         VALUE 'M'.                        POLICY08
000100          88  POL-HOUSE         VALUE 'H'.                        POLICY09
000110          88  POL-ENDOW         VALUE 'E'.                        POLICY10
000120          88  POL-VALID-TYPE    VALUE 'M' 'H' 'E'.                POLICY11
000130      05  POL-ISSUE-DATE        PIC X(10).                        POLICY12
000140      05  POL-EXPIRY-DATE       PIC X(10).                        POLICY13
000150      05  POL-PREMIUM           PIC S9(7)V99                      POLICY14
000160                                SIGN IS LEADING SEPARATE.         POLICY15
000170      05  POL-BROKERID          PIC 9(10) BLANK WHEN ZERO.        POLICY16
000180      05  POL-COMMISSION        PIC ZZ,ZZ9.99-.                   POLICY17
000190  01  MOTOR-POLICY REDEFINES POLICY-COMMON.                       POLICY18
000200      05  FILLER                PIC X(21).                        POLICY19
000210      05  MOT-MAKE              PIC X(15).                        POLICY20
000220      05  MOT-MODEL             PIC X(15).                        POLICY21
000230      05  MOT-VALUE             PIC 9(6).                         POLICY22
000240      05  MOT-REGNUMBER         PIC X(7).                         POLICY23
000250      05  MOT-COLOUR            PIC X(8).                         POLICY24
000260      05  MOT-CC                PIC 9(4).                         POLICY25
000270      05  MOT-MANUFACTURED      PIC X(10).                        POLICY26
000280      05  MOT-PREMIUM           PIC 9(6).                         POLICY27
000290      05  MOT-ACCIDENTS         PIC 9(6).                         POLICY28
000300  01  HOUSE-POLICY REDEFINES POLICY-COMMON.                       POLICY29
000310      05  FILLER                PIC X(21).                        POLICY30
000320      05  HOU-PROPERTY-TYPE     PIC X(15).                        POLICY31
000330      05  HOU-BEDROOMS          PIC 9(3).                         POLICY32
000340      05  HOU-VALUE             PIC 9(8).                         POLICY33
000350  77  POL-RECORD-COUNT          PIC S9(8) COMP VALUE ZERO.        POLICY34
000360  77  POL-LAST-TYPE             PIC X VALUE SPACE.                POLICY35
000370      88  POL-LAST-WAS-MOTOR    VALUE 'M'.                        POLICY36
000380  01  ENDOWMENT-DETAIL.                                           POLICY37
000390      05  END-WITH-PROFITS      PIC X.                            POLICY38
000400      05  END-EQUITIES          PIC X.                            POLICY39
000410      05  END-MANAGED-FUND      PIC X.                            POLICY40
000420      05  END-FUND-NAME         PIC X(10).                        POLICY41
000430      05  END-TERM              PIC 99.                           POLICY42
000440      05  END-SUM-ASSURED       PIC S9(6)V99                      POLICY43
000450                                SIGN TRAILING SEPARATE.           POLICY44
000460      05  END-LIFE-ASSURED      PIC X(31).                        POLICY45
000470      05  END-PADDING           PIC X(4).                         POLICY46
