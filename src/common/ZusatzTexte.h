#pragma once

// Lines of the language file that the program uses for messages of its own: the lines after the
// original numbering (283 to 300, then 301 to 400), and lines of the original numbering that no
// window used (listed at the end of lang/README.md).
namespace ZusatzTexte {
constexpr int DateiNichtGespeichert = 283; // a file could not be written; followed by CR LF and the path
constexpr int DateiUnlesbarGrund = 319;    // the reason after 283's path: the file exists but cannot be read, so the save left it alone
constexpr int HilfeNichtGeoeffnet = 284;   // the help file cannot be shown (no program for it); followed by CR LF and the path
constexpr int HilfeNichtGefunden = 320;    // the help file is missing; followed by CR LF and each place it was looked for, one per line
// A radio job stops because a frame cannot go out:
constexpr int FunkkanalUngueltig = 285;    // the radio channel of the job is not 1..12
constexpr int PortNichtOffen = 286;        // the radio adapter's port cannot be opened or written
constexpr int PortBelegt = 311;            // after 286 or "Comport nicht vorhanden" (CR LF before it): another program holds the port
constexpr int DauerUngueltig = 287;        // the lock's opening duration is no time of at most 18:12:15
constexpr int SchluesselUnlesbar = 288;    // a user's radio key or transponder cannot be read; CR LF and the user's name follow
constexpr int TemplateUnlesbar = 289;      // a user's fingerprint template cannot be read; CR LF and the user's name follow
constexpr int AdapterGetrennt = 290;       // the radio adapter was unplugged (its port failed) while a transfer or batch ran
// The user window:
constexpr int DateiNichtGelesen = 291;     // a file exists but cannot be read (its window shows it empty and will not overwrite it); CR LF and the path (or paths, one per line) follow
constexpr int TransponderZuLang = 292;     // the transponder just read has an identifier longer than the user file keeps: nothing is stored
// A lock's data set cannot be assembled, so the lock is not programmed:
constexpr int DatensatzDateiUnlesbar = 293; // a data file exists but cannot be read; CR LF and the path follow
constexpr int DatensatzWertUngueltig = 294; // a date or time of a data file cannot be converted; CR LF and the path follow
// a slot the lock receives holds a day the time switch cannot show, or follows a row whose day
// hides it in the switch; per switch CR LF, its window's name (177, 178), ": ", text 37 and the
// rows to set, then CR LF and the path:
constexpr int DatensatzTagUnbekannt = 376;
// The jobs of a door's attached units, and the fingerprint templates:
constexpr int EinheitAdresseUngueltig = 295; // an attached unit's serial number cannot be read; " " and the unit's number 1..5 follow
constexpr int EinheitAntwortetNicht = 117;   // an attached unit did not answer its address job (the door fails); " " and its number 1..5 follow
constexpr int KryptoFehlt = 296;           // the job key or the encipherment of a unit's templates is not available
constexpr int TemplateZuLang = 297;        // an enrolled fingerprint template is too long for the template file: nothing is stored
constexpr int SchlossadresseUngueltig = 298; // the lock's address (four hexadecimal pairs) names no lock
// The start-up conversion:
constexpr int SicherungBehalten = 299;     // the conversion kept the file it replaced beside it; CR LF and the copy's path follow
// The admin-code change:
constexpr int CodewechselUnbeantwortet = 203; // the lock did not answer the code change: its code may be the old one still
constexpr int CodewechselWartet = 208;        // the change's window while it waits for the lock's answer
constexpr int EinheitNichtUmgezogen = 106;    // a keypad took its new code but did not confirm its move to the system channel
// A guest card is not written:
constexpr int KarteZuVoll = 244;           // more locks are marked than the card holds; the first lock left over follows
constexpr int KarteOhneSeriennummer = 246; // a marked lock has no serial number; its row and name follow
constexpr int KartenstationSchweigt = 247; // the card station did not answer a part of the card in time
// A radio job ends because the station said nothing at all to its frame in time (neither the
// unit's answer nor its own report); the line of KeineStation, whose wording fits both:
constexpr int StationSchweigt = 74;
// A radio job ends because what came from the station in that time fitted nothing the job asked
// for (an answer to another command, or another device's answer):
constexpr int AntwortPasstNicht = 304;
// A radio job ends because what came from the station in that time could not be read as a frame
// (a wrong checksum, broken stuffing, LEN 0, a frame begun and never ended):
constexpr int AntwortUnlesbar = 341;
// A lock's answer to the history reading was cut short: the reading stops there, the records read
// before it are kept; CR LF, 301 + " : " and the history file's name follow when it wrote one:
constexpr int HistorieUnvollstaendig = 305;
// A gateway's batch row is given up:
constexpr int GatewayAntwortetNicht = 300; // the gateway left a frame unanswered, or stayed busy or silent too long
constexpr int GatewayAntwortPasstNicht = 306; // a frame unanswered, but each of its attempts drew replies that answered nothing the transfer asked for
constexpr int GatewayBelegtAngehalten = 383; // the operator stopped the batch while it waited for a busy gateway (31, 11): the lock is not done
// A gateway's batch row is marked programmed (">>") although the gateway asked for the date and
// time before it had every user or fingerprint: 384 + " " + 385 + " " + n [+ ", "] + 386 + " " + m
constexpr int GatewayNahmTeil = 384;
constexpr int TeilBenutzer = 385;
constexpr int TeilFingerabdruecke = 386;
// The end of a reading job in the transfer window:
constexpr int Historiendatei = 301;        // followed by " : " and the name of the history file written in HIST
// The status of a batch row whose lock's data set cannot be assembled (short: a grid column):
constexpr int StapelDateiUnlesbar = 197;   // a data file exists but cannot be read
constexpr int StapelWertUngueltig = 258;   // a date or time of a data file cannot be converted
constexpr int StapelTagUnbekannt = 377;    // a slot the lock receives holds a day the time switch cannot show
constexpr int StapelAdresseUngueltig = 91; // the lock's address names no lock
// The guest timer and the guest cards:
constexpr int KarteNichtBeschrieben = 321;  // the card station gave the card back unwritten: what to do; follows the status message after CR LF
constexpr int KartenstatusFehler = 322;     // after " <status>      ": the card station's status is none the program knows
constexpr int GueltigkeitKeineZeit = 323;   // a validity time of the guest card is no time "hh:mm": the card is not written; the box and its text follow
constexpr int GueltigkeitVorBeginn = 324;   // the guest card's validity ends before it starts: the card is not written; both dates and times follow
constexpr int GastzeitenMitOffsets = 325;   // the reason, after a path in text 283's list, that the guest times or the guest offsets were not saved: they are saved only together
constexpr int ZusammenNichtGespeichert = 378; // after 283's path and reason: none of the files saved together changed; CR LF and their paths follow
// In its place when some of them hold their new bytes, as their old ones could not be put back:
// 388, those files, 389, the others (each list after CR LF).
constexpr int ZusammenTeilweise = 388;
constexpr int ZusammenUnveraendert = 389;
// Reasons (Speichergrund) of a save refused for the record of a save of several files:
constexpr int ProtokollFremd = 390;      // something else stands at the record's name: remove it (the program may run on), save again; CR LF, its path, ": " and what it is (392 + " " + the link's target, 393 or 394) follow
constexpr int SammelOffen = 391;         // an earlier save of these files did not end and cannot be settled, so none is saved; the next save or start settles it; CR LF, its files, CR LF and the system's reason follow
constexpr int SammelRest = 395;          // in 391's place where that save is whole and only its record is left, which cannot be removed now: none is saved until it goes; the next save or start removes it; joined as 391
constexpr int ProtokollVerweis = 392;    // after 390's path: a link to (its target follows)
constexpr int ProtokollKeineDatei = 393; // after 390's path: not a file of this user (a folder, a device, another user's file)
constexpr int ProtokollUngueltig = 394;  // after 390's path: a file that is no record of this program, or names other files
constexpr int DateienGespeichert = 326;     // after the files that were not saved: those that were; CR LF and the paths follow
constexpr int GruppeNichtAngelegt = 327;    // the new group was not made because its number could not be saved; after text 283's path and reason
// A credential request of the user window that waits for its station (the kinds of E-Key
// synchronisation and finger enrolment are the popups' texts 143 and 275, the cancel key's 280):
constexpr int EKeyAnlernen = 328;          // the kind: teach in a radio key
constexpr int EKeySuchen = 329;            // the kind: search the owner of a radio key
constexpr int TransponderAnlernen = 330;   // the kind: teach in a transponder
constexpr int TransponderSuchen = 331;     // the kind: search the owner of a transponder
constexpr int AnfrageWartet = 332;         // the user window's line while it waits: 332 + " " + the kind [+ ", " + 335 + " " + slot + " " + name]
constexpr int AnfrageOhneAntwort = 333;    // the station did not answer in time: the request is over; after the kind and the user and CR LF
constexpr int AnfrageAdapterGetrennt = 334; // the radio adapter was unplugged: the request is over; after the kind and the user and CR LF
constexpr int AnfrageBenutzer = 335;       // "user" before the slot number in the line and the messages
constexpr int AnfrageBenutzerFehlt = 316;  // the answer came, but its user is no longer in the table: nothing stored; after the kind and the user and CR LF
// The user window refuses a save (after text 163, 141 and the slot): the rule the slot breaks and
// the way out:
constexpr int BenutzerLuecke = 317;        // the users fill the slots from the top without a gap; the key "A-Z" closes the gaps
constexpr int SchluesselOhneName = 318;    // a slot with a radio key or transponder needs a name; name the user or delete the key
// Entries that would be lost, and questions before something goes:
constexpr int FeiertagUnvollstaendig = 336; // a holiday row has a start but no end, or an end but no start, so nothing is saved; CR LF, text 37 and the row's number follow
constexpr int PinRegel = 337;              // a PIN code breaks the rules (6 to 8 characters 0-9, A-Z, or none): the editor stays open
constexpr int CsvErsetzen = 338;           // the CSV file chosen exists: Yes replaces it, No adds the export at its end; CR LF and the path follow
constexpr int UebertragungBeendenEnde = 379; // the program's end while a lock is programmed or read, or its admin code changed: Yes cancels it (its end command) and ends
constexpr int StapelBeendenEnde = 380;     // the program's end while a batch waits for its start time or runs: Yes starts no further lock, cancels the one under way and ends
constexpr int StapelBeenden = 339;         // the batch window is closed while its batch waits for its start time or runs: Yes stops it
// The question before whole rows go (Loeschfrage), the rows' numbers and names follow:
constexpr int BenutzerLoeschen = 312;      // F5: the selected users go with name, code, key, fingerprint and access
constexpr int SchloesserZuruecksetzen = 313; // F12 "Löschen": the selected locks are reset
constexpr int EinheitLoeschen = 314;       // F20 "Eintrag loeschen": the attached unit goes
constexpr int ZeilenInsgesamt = 315;       // after the first ten rows and "...": " " and the number of rows follow
// Lines of the original numbering that no window used:
constexpr int FunkBelegt = 273;            // a radio job cannot start: another one holds the radio until it ends
constexpr int CsvTooltip = 25;             // tooltip of the editor windows' key "CSV-Print": the table exported as a CSV file
constexpr int JaKnopf = 52;                // the key "Yes" of every question box
constexpr int NeinKnopf = 53;              // the key "No" of every question box
constexpr int SpracheFehlt = 64;           // the language file of the settings is missing: the German texts are shown; CR LF and its path follow
constexpr int KeineStation = 74;           // a station search found no radio station (no adapter, or none answered)
constexpr int DateiLaengeFalsch = 79;      // a data file's length does not fit its format: shown as far as read, written only by a save; CR LF and the paths follow
// A time switch's slots hold a day code it cannot show (11 and above; no lock takes it); the slots
// after a code above 11 are not shown, and a save keeps each as stored until the operator sets its
// row; CR LF, the window's name (177, 178), ": ", text 37 and the rows with such a day, CR LF and
// the path follow
constexpr int ZeitfensterTagUnbekannt = 375;
// The guest timer's slots 1 to 8 hold a day code the program does not know: the slots from there on
// are not shown, the person time switch sets them; CR LF and the path follow
constexpr int GasttimerTagUnbekannt = 387;
// The transfer list's batch keys with no lock marked in the column "Prg.":
constexpr int NichtsMarkiert = 381;
// The about box's support address could not be opened in a web browser; CR LF and the address follow:
constexpr int BrowserFehlt = 382;
// What the operator does after the two built-in messages (they follow them after CR LF):
constexpr int KeineEinheitSeriennummer = 147; // "Wrong Modul": the serial number belongs to no keypad or attached unit
constexpr int PortFehltHinweis = 148;         // "Comport nicht vorhanden": plug the adapter in or choose another port
// Texts the windows showed built in, in every language; each is still shown when its line is
// empty (no language file, or one of an older program), through Sprachtexte::oder:
constexpr int StapelTitel = 346;          // F91's title line: "ZEV Programmierung"
constexpr int TransferTitel = 347;        // F9's window title: "DOWN- UPLOAD"
constexpr int Batterie = 348;             // F9's caption beside the battery picture: "Battery :"
constexpr int FalschesModul = 349;        // "Wrong Modul", followed by CR LF and KeineEinheitSeriennummer
constexpr int PortFehlt = 350;            // "Comport nicht vorhanden", followed by CR LF and PortFehltHinweis
constexpr int Stunden = 351;              // the opening-time lists of F19 and F20: n + " " + "Std."
constexpr int Minuten = 352;              // n + " " + "min."
constexpr int Sekunden = 353;             // n + " " + "sec."
constexpr int SlotNummer = 354;           // the time switches' slot check list: "Num." + k + " :  " ...
constexpr int CsvGeschrieben = 355;       // "CSV Print OK!"
constexpr int CsvFehler = 356;            // "CSV Print ERROR!"
constexpr int AdapterOrdnerEintrag = 362; // F6's popup item: "MS_Gerätemanager"
constexpr int StapelStatusKopf = 363;     // F91's status column header: "Status"
// The start-time window's keys "<<" and ">>" (their tooltips):
constexpr int SpaetstartZurueck = 357;
constexpr int SpaetstartStarten = 358;
// The end of a batch in which not every lock was done: 359, CR LF, 360 + " " + done, CR LF,
// 361 + " " + failed (every lock done: text 265):
constexpr int StapelNichtAlle = 359;
constexpr int StapelErledigt = 360;
constexpr int StapelFehlgeschlagen = 361;
// A time switch refuses a slot's end before its start (the rule; CR LF twice, then text 93 and the
// start, text 94 and the end, "hh:mm"); the time editor stays open for the operator to mend it:
constexpr int ZeitfensterEndeVorBeginn = 364;
// The lock table's picture columns: the tooltip naming each one's option, columns 4 to 11 (time
// program, holiday calendar, user-code change, summer/winter time, set the clock, priority, EMI,
// kind of radio unit):
constexpr int SpalteZeitprogramm = 365;
constexpr int SpalteFeiertage = 366;
constexpr int SpalteCodeaenderung = 367;
constexpr int SpalteSommerzeit = 368;
constexpr int SpalteUhrStellen = 369;
constexpr int SpaltePrioritaet = 370;
constexpr int SpalteEmi = 371;
constexpr int SpalteFunkeinheit = 372;
} // namespace ZusatzTexte
