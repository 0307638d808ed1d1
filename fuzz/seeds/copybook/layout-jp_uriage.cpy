000100***************************************************************** ≥ÿ±πﬁ   
000200*    îÑè„ñæç◊ÉtÉ@ÉCÉãÅ@ÉåÉRÅ[ÉhíËã`                               îÑè„ñæç◊
000300*    çÏê¨Å@2019/04/01Å@Å@â¸í˘Å@2021/10/15ÅiíSìñé“ÉRÅ[Éhí«â¡Åj     URI00020
000400*****************************************************************         
000500  01  URIAGE-REC.                                                 URI00050
000600      05  URI-KEY.                                                ∑∞      
000700          10  URI-TENPO-CD        PIC X(04).                      ìXï‹∫∞ƒﬁ
000800          10  URI-DENPYO-NO       PIC 9(08).                      ì`ï[î‘çÜ
000900          10  URI-GYO-NO          PIC 9(03).                      çsî‘çÜ  
001000      05  URI-DATE                PIC 9(08).                      åvè„ì˙  
001100      05  URI-DATE-R  REDEFINES  URI-DATE.                        URI00110
001200          10  URI-YYYY            PIC 9(04).
001300          10  URI-MM              PIC 9(02).
001400          10  URI-DD              PIC 9(02).
001500      05  URI-SHOHIN-CD           PIC X(13).                      è§ïi∫∞ƒﬁ
001600      05  URI-SHOHIN-MEI          PIC N(20).                      è§ïiñº  
001700      05  URI-SURYO               PIC S9(07)     COMP-3.          êîó     
001800      05  URI-TANKA               PIC S9(07)V99  COMP-3.          íPâø    
001900      05  URI-KINGAKU             PIC S9(11)     COMP-3.          ã‡äz    
002000      05  URI-ZEI-KBN             PIC X(01).                      ê≈ãÊï™  
002100          88  URI-ZEI-SOTO                  VALUE '1'.            äOê≈    
002200          88  URI-ZEI-UCHI                  VALUE '2'.            ì‡ê≈    
002300          88  URI-ZEI-HIKAZEI               VALUE '3' '9'.        îÒâ€ê≈  
002400      05  URI-TORIHIKI-KBN        PIC 9(02).                      éÊà¯ãÊï™
002500          88  URI-TORIHIKI-OK               VALUE 01 THRU 10.
002600*    îıçlóìÇÕëSäpÇ≈ì¸óÕÇ∑ÇÈÇ±Ç∆
002700      05  URI-BIKO                PIC N(15).                      îıçl    
V2          05  URI-TANTO-CD            PIC X(06).                      V2í«â¡  
V2          05  URI-KOSHIN-TS           PIC X(26).                      V2í«â¡  
003000      05  FILLER                  PIC X(20).                      ó\îı    
