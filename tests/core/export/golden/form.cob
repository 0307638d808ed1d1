      * generated from a FORM definition
