      *> Control block of a GnuCOBOL contributed sample
       01  ws-control.
           05	ws-handle		usage pointer.
           05  ws-counter          binary-long unsigned value 0.
           05  ws-small            binary-char.
           05  ws-flags            binary-short signed.  *> bit set
           05  ws-total            binary-double.
           05  ws-ratio            float-long.
           05  ws-rate             float-short.
           05  ws-pid              pic 9(9) comp-5.
           05  ws-switch           pic x value 'N'.
               88  ws-switch-on    value 'Y' false 'N'.
           05  ws-name             pic x(20) value spaces.
           05  ws-code-list        pic x(12) value 'ABCDEFGHIJKL'.
           05  ws-codes redefines ws-code-list
                                   pic x occurs 12.
           05  ws-func-ptr         usage program-pointer.
           05  ws-idx              usage index.
           05  ws-digits           pic 9(6) comp-6.
           05  ws-byte             pic x comp-x.
           05  ws-word             pic 9(4) comp-x.
       77  ws-end-flag             pic 9 value zero.
           88  ws-at-end           value 1.
       78  ws-max-entries          value 12.
       78  ws-title                value 'CONTROL'.
       01  ws-table.
           05  ws-entry            occurs ws-max-entries.
               10  ws-entry-key    pic x(4).
               10  ws-entry-val    binary-short unsigned.
           05  ws-used             pic 99 comp-5.
