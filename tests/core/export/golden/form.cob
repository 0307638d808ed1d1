      * generated from a FORM definition
       01  FORM-REC.
