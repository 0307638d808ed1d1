
      ******************************************************************
      ** cobol declaration for table bank.customer                     *
      ******************************************************************
            01  dclcustomer.
                10 cust-id              pic s9(9) usage comp.
                10 cust-name.
                   49 cust-name-len     pic s9(4) usage comp.
                   49 cust-name-text    pic x(40).
                10 cust-balance         pic s9(13)v9(2) usage comp-3.
                10 cust-opened          pic x(10).
                10 cust-rating          pic s9(4) usage binary.
                10 cust-notes.
                   49 cust-notes-len    pic s9(4) usage comp.
                   49 cust-notes-text   pic x(254).
      ** indicator variables
            01  icustomer.
                10 indstruc             pic s9(4) usage comp
                                        occurs 6 times.
