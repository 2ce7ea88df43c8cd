/*
 * Holds the Czech help of macularium-cli as string literals and finds the text of one command by
 * its name. toolHelp gives the summary of the whole tool, and commandHelp searches a constant
 * table of name and text pairs. Both hand out views of literals, so nothing is allocated, the text
 * stays valid until the program ends, and printing is left to the caller. The summary and the
 * table are written separately and share no text, so a change to a command's options or defaults
 * has to be made in both.
 */
#include "cli/command_help.hpp"

#include <array>
#include <utility>

namespace macularium::cli {

// The summary lists the same twelve commands, in the same order, as the table below, and a new
// command needs an entry in each. Some facts are repeated here by hand and must follow the code:
// the exit codes 0, 2, 3 and 4 are the values of ExitStatus, and the default sizes 480x480 and
// 1000x600 also stand in the texts of render and plot.
std::string_view toolHelp() {
    // Adjacent literals join into one string, so a line of output ends where a \n is written, not
    // where a literal ends: the synopsis of observers is split before SOUBOR and still prints as
    // one line. Descriptions start after 21 characters, and a synopsis too long for that puts its
    // description on the next line. Count characters when aligning, not bytes, since an accented
    // letter takes two bytes in UTF-8. The length of the view is taken up to the terminating zero,
    // so a \0 inside the text would cut it short.
    return "Použití: macularium-cli PŘÍKAZ [VOLBY] ...\n"
           "\n"
           "Dávkové zpracování datových souborů programu Macularium (.zor) bez okna.\n"
           "\n"
           "Příkazy:\n"
           "  dump [--as-stored] FILE\n"
           "                     pozorování souboru jako JSON (s --as-stored orientace tak,\n"
           "                     jak je uložena v souboru)\n"
           "  convert IN OUT     přepíše soubor kterékoli generace jako ZOR5\n"
           "  report FILE        přehled pozorování: hlavička, skupiny, vyhodnocení, kontrola\n"
           "  export FILE --csv|--semicolon [--per-observation] [--bom]\n"
           "                     skupiny (nebo pozorování) jako CSV\n"
           "  ephemeris RRRR-MM-DD [HH:MM]\n"
           "                     JD, P, B0, L0 a rotace pro okamžik v UT\n"
           "  ephemeris --batch  totéž pro řádky „RRRR-MM-DD HH:MM“ ze vstupu\n"
           "  render FILE [--index N] [--size ŠxV] [--format png|svg] -o OUT\n"
           "                     kresba pozorování jako obrázek (výchozí poslední, 480x480)\n"
           "  protocol FILE [--index N] -o OUT.pdf\n"
           "                     protokol pozorování k tisku ve skutečné velikosti\n"
           "  protocol --date RRRR-MM-DD --time HH:MM [--radius CM] -o OUT.pdf\n"
           "                     prázdný protokol se sítí pro okamžik v UT\n"
           "  series FILE... --csv|--semicolon [--bom]\n"
           "                     pozorování všech souborů podle data, sloupce přehledu pozorování\n"
           "  series FILE... --daily|--monthly|--yearly [--best-of-day]\n"
           "         [--pilot JMÉNO|--reference SOUBOR] [--csv|--semicolon|--silso] [--bom]\n"
           "                     denní, měsíční (s vyhlazeným průměrem) a roční řada sítě\n"
           "  observers FILE... [--from RRRR-MM] [--to RRRR-MM] [--pilot JMÉNO|--reference "
           "SOUBOR]\n"
           "         [--csv|--semicolon|--text] [--bom]\n"
           "                     pozorovatelé po měsících: dny, průměry g, f, r a koeficient k\n"
           "  plot FILE... --kind r|butterfly [--size ŠxV] [--format png|svg] -o OUT\n"
           "                     graf r s klouzavým průměrem nebo motýlkový diagram (1000x600)\n"
           "  monthly FILE... --month RRRR-MM [--best-of-day] [--csv|--semicolon|--text] [--bom]\n"
           "                     měsíční přehled s počtem pozorovacích dní a průměry\n"
           "  fit IMAGE          kotouč protokolu na skenu PNG, JPEG nebo TIFF jako JSON:\n"
           "                     střed, poloměr, poloosy a sklon v bodech obrázku, kvalita 0 až 1\n"
           "\n"
           "Volby:\n"
           "  -h, --help         vypíše tuto nápovědu\n"
           "  -v, --version      vypíše verzi\n"
           "  PŘÍKAZ --help      vypíše nápovědu k příkazu s příklady\n"
           "\n"
           "Místo jména datového souboru lze zadat „-“ pro standardní vstup (čte se nejvýše\n"
           "512 MiB), místo výstupu convert, render a plot „-“ pro standardní výstup.\n"
           "\n"
           "Návratové kódy: 0 úspěch, 2 chybný argument nebo soubor nelze číst či zapsat,\n"
           "3 poškozený soubor (použije se, co šlo přečíst), 4 fit nenašel kotouč.\n";
}

namespace {

// Each entry pairs the name typed on the command line with its full help. The size must equal the
// number of entries: one too many does not compile, but one too few leaves a pair with an empty
// name and text, and commandHelp would then answer an empty name with an empty help. Within an
// entry the literals join without commas; a comma between two of them would give the pair a third
// value and fail to compile. In the printf example of ephemeris the backslash is doubled so that
// the user sees \n and the shell's printf makes the line break.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> commands = {{
    {"dump",
     "Použití: macularium-cli dump [--as-stored] FILE\n"
     "Vypíše pozorování souboru v pořadí souboru jako JSON (UTF-8):\n"
     "{\"observations\":[…]}. Orientace Slunce, juliánské datum a rotace se počítají\n"
     "z data a času každého pozorování.\n"
     "\n"
     "Volby:\n"
     "  --as-stored   orientace tak, jak ji soubor drží (bez přepočtu), a skupiny\n"
     "                redukované z ní\n"
     "\n"
     "Příklady:\n"
     "  macularium-cli dump pozorovani.zor\n"
     "  macularium-cli dump --as-stored pozorovani.zor > ulozeno.json\n"},
    {"convert",
     "Použití: macularium-cli convert IN OUT\n"
     "Přečte datový soubor kterékoli generace (neoznačené, ZOR4, ZOR5) a zapíše jej\n"
     "jako ZOR5. Výsledný soubor vznikne najednou: při chybě zůstane původní OUT.\n"
     "Poškozený vstup se nikdy nepřepisuje (ani odkazem, ani ze standardního vstupu)\n"
     "a ze vstupu bez jediného pozorování se nezapisuje nic; obojí končí kódem 3.\n"
     "\n"
     "Příklady:\n"
     "  macularium-cli convert stary.zor novy.zor\n"
     "  macularium-cli convert - novy.zor < stary.zor\n"},
    {"report",
     "Použití: macularium-cli report FILE\n"
     "Čitelný přehled každého pozorování: datum a čas UT, pozorovatel, R, podmínky,\n"
     "juliánské datum, rotace, P, B0 a L0, skupiny, vyhodnocení kresby, kontrola\n"
     "údajů a index ISP.\n"
     "\n"
     "Příklad:\n"
     "  macularium-cli report pozorovani.zor | less\n"},
    {"export",
     "Použití: macularium-cli export FILE --csv|--semicolon [--per-observation] [--bom]\n"
     "Vypíše CSV (RFC 4180, řádky CR LF, jeden řádek záhlaví).\n"
     "\n"
     "Volby:\n"
     "  --csv               CSV oddělené čárkou\n"
     "  --semicolon         CSV oddělené středníkem, desetinná čárka\n"
     "  --bom               CSV začne značkou pořadí bajtů UTF-8 (BOM)\n"
     "  --per-observation   jeden řádek za pozorování místo jednoho za skupinu\n"
     "\n"
     "Příklady:\n"
     "  macularium-cli export pozorovani.zor --csv > skupiny.csv\n"
     "  macularium-cli export pozorovani.zor --csv --per-observation > pozorovani.csv\n"},
    {"ephemeris",
     "Použití: macularium-cli ephemeris RRRR-MM-DD [HH:MM]\n"
     "        macularium-cli ephemeris --batch\n"
     "Vypíše řádek „RRRR-MM-DD HH:MM JD P B0 L0 ROTACE“ pro okamžik v UT (bez času\n"
     "00:00); JD s 5 desetinnými místy, úhly ve stupních se 4.\n"
     "\n"
     "Volby:\n"
     "  --batch   totéž pro každý řádek „RRRR-MM-DD HH:MM“ ze standardního vstupu\n"
     "\n"
     "Příklady:\n"
     "  macularium-cli ephemeris 2003-06-15 09:30\n"
     "  printf '2003-06-15 09:30\\n2003-06-16 10:00\\n' | macularium-cli ephemeris --batch\n"},
    {"render",
     "Použití: macularium-cli render FILE [--index N] [--size ŠxV] [--format png|svg] -o OUT\n"
     "Nakreslí pozorování tak, jak je ukazuje okno programu, bez displeje.\n"
     "\n"
     "Volby:\n"
     "  --index N          pořadí pozorování v souboru od 1 (výchozí poslední)\n"
     "  --size ŠxV         velikost obrázku v pixelech (výchozí 480x480)\n"
     "  --format png|svg   formát obrázku; bez něj jej určí přípona OUT (.png, .svg)\n"
     "  -o, --output OUT   výsledný obrázek; „-“ je standardní výstup (s --format)\n"
     "\n"
     "Příklady:\n"
     "  macularium-cli render pozorovani.zor -o kresba.png\n"
     "  macularium-cli render pozorovani.zor --index 1 --size 800x800 -o prvni.svg\n"
     "  macularium-cli render pozorovani.zor --format png -o - > kresba.png\n"},
    {"protocol",
     "Použití: macularium-cli protocol FILE [--index N] -o OUT.pdf\n"
     "        macularium-cli protocol --date RRRR-MM-DD --time HH:MM [--radius CM] -o OUT.pdf\n"
     "Zapíše protokol pozorování k tisku ve skutečné velikosti: disk o poloměru přesně R,\n"
     "heliografickou síť dne, skupiny a jejich tabulku; A4 na výšku do R = 9,00 cm, A3 do\n"
     "13,35 cm, větší R odmítne. Bez souboru zapíše prázdný protokol se sítí pro okamžik.\n"
     "\n"
     "Volby:\n"
     "  --index N         pořadí pozorování v souboru od 1 (výchozí poslední)\n"
     "  --date RRRR-MM-DD datum prázdného protokolu (UT)\n"
     "  --time HH:MM      čas prázdného protokolu (UT)\n"
     "  --radius CM       poloměr prázdného protokolu v cm (výchozí 12.5)\n"
     "  -o, --output OUT  výsledný protokol .pdf\n"
     "\n"
     "Příklady:\n"
     "  macularium-cli protocol pozorovani.zor --index 1 -o protokol.pdf\n"
     "  macularium-cli protocol --date 2003-06-15 --time 09:30 --radius 8 -o prazdny.pdf\n"},
    {"series",
     "Použití: macularium-cli series FILE... --csv|--semicolon [--bom]\n"
     "        macularium-cli series FILE... --daily|--monthly|--yearly [--best-of-day]\n"
     "        [--pilot JMÉNO|--reference SOUBOR] [--csv|--semicolon|--silso] [--bom]\n"
     "Pozorování všech souborů po jednom řádku, seřazená podle data a času UT, ve sloupcích\n"
     "přehledu pozorování, jako CSV (RFC 4180); nebo řada sítě: denní hodnota sítě je průměr\n"
     "hodnot pozorovatelů toho dne.\n"
     "\n"
     "Volby:\n"
     "  --csv                CSV oddělené čárkou\n"
     "  --semicolon          CSV oddělené středníkem, desetinná čárka\n"
     "  --bom                CSV začne značkou pořadí bajtů UTF-8 (BOM)\n"
     "  --daily              date, observers, r (a r_k s referencí)\n"
     "  --monthly            month, days, mean, smoothed (13měsíční vyhlazený průměr)\n"
     "  --yearly             year, days, mean\n"
     "  --best-of-day        jedno pozorování za pozorovatele a den (nejlepší podmínky SIDC)\n"
     "  --pilot JMÉNO        reference: denní hodnoty pilotního pozorovatele\n"
     "  --reference SOUBOR   reference: denní řada ve formátu mezinárodní řady (8 polí s ;)\n"
     "  --silso              řádky ve formátu denní či měsíční mezinárodní řady\n"
     "\n"
     "Příklady:\n"
     "  macularium-cli series 2003.zor 2004.zor --csv > rada.csv\n"
     "  macularium-cli series *.zor --monthly --pilot Novák --semicolon > mesice.csv\n"},
    {"observers",
     "Použití: macularium-cli observers FILE... [--from RRRR-MM] [--to RRRR-MM]\n"
     "        [--pilot JMÉNO|--reference SOUBOR] [--csv|--semicolon|--text] [--bom]\n"
     "Pozorovatelé po měsících: pozorovací dny, průměry g, f a r jejich denních hodnot, s\n"
     "referencí společné dny a k = součet R_ref / součet r přes společné dny; nakonec řádek\n"
     "celku za každého pozorovatele (total = ano).\n"
     "\n"
     "Volby:\n"
     "  --from RRRR-MM       první měsíc (UT)\n"
     "  --to RRRR-MM         poslední měsíc (UT)\n"
     "  --pilot JMÉNO        reference: denní hodnoty pilotního pozorovatele\n"
     "  --reference SOUBOR   reference: denní řada ve formátu mezinárodní řady (8 polí s ;)\n"
     "  --csv                CSV oddělené čárkou\n"
     "  --semicolon          CSV oddělené středníkem, desetinná čárka\n"
     "  --text               zarovnaná textová tabulka (výchozí)\n"
     "  --bom                CSV začne značkou pořadí bajtů UTF-8 (BOM)\n"
     "\n"
     "Příklad:\n"
     "  macularium-cli observers a.zor b.zor --pilot Novák --from 2024-01 --to 2024-12\n"},
    {"plot",
     "Použití: macularium-cli plot FILE... --kind r|butterfly [--size ŠxV] [--format png|svg]\n"
     "        -o OUT\n"
     "Graf pozorování všech souborů jako obrázek, jak jej kreslí okno grafu programu: r\n"
     "s klouzavým průměrem (r) nebo motýlkový diagram (butterfly).\n"
     "\n"
     "Volby:\n"
     "  --kind r|butterfly  druh grafu (povinná)\n"
     "  --size ŠxV          velikost obrázku v pixelech (výchozí 1000x600, nejméně 200x150)\n"
     "  --format png|svg    formát obrázku; bez něj jej určí přípona OUT (.png, .svg)\n"
     "  -o, --output OUT    výsledný obrázek; „-“ je standardní výstup (s --format)\n"
     "\n"
     "Příklady:\n"
     "  macularium-cli plot 2003.zor 2004.zor --kind r -o r.png\n"
     "  macularium-cli plot 2003.zor --kind butterfly --format svg -o - > motylek.svg\n"},
    {"monthly",
     "Použití: macularium-cli monthly FILE... --month RRRR-MM [--best-of-day]\n"
     "        [--csv|--semicolon|--text] [--bom]\n"
     "Měsíční přehled: pozorování měsíce (UT) po jednom řádku, počet pozorovacích dní\n"
     "a měsíční průměry (z denních průměrů; nezadané hodnoty se vynechají).\n"
     "\n"
     "Volby:\n"
     "  --month RRRR-MM   měsíc (UT, povinná)\n"
     "  --csv             CSV oddělené čárkou\n"
     "  --semicolon       CSV oddělené středníkem, desetinná čárka (české tabulkové procesory)\n"
     "  --text            zarovnaná textová tabulka (výchozí)\n"
     "  --bom             CSV začne značkou pořadí bajtů UTF-8 (BOM)\n"
     "  --best-of-day     jedno pozorování za pozorovatele a den (nejlepší podmínky SIDC,\n"
     "                    pak nejdřívější UT); průměry jsou průměry denních hodnot sítě\n"
     "\n"
     "Příklady:\n"
     "  macularium-cli monthly 2003.zor --month 2003-06\n"
     "  macularium-cli monthly 2003.zor --month 2003-06 --semicolon > cerven.csv\n"},
    {"fit",
     "Použití: macularium-cli fit IMAGE\n"
     "Najde kotouč protokolu na skenu PNG, JPEG nebo TIFF (nejvýše 12000 bodů na stranu) a vypíše\n"
     "jej jako JSON {\"centre\": [x, y], \"radius\": r, \"quality\": q, \"axes\": [a, b],\n"
     "\"angle\": u} v bodech obrázku od levého horního rohu: r je průměr poloos a ≥ b, u směr\n"
     "velké poloosy od osy x po směru hodinových ručiček ve stupních (0 až 180, 0 u kruhu);\n"
     "q je podíl okraje s hranou do 1 bodu od nalezeného tvaru. Elipsa se vezme, jen když\n"
     "je okraji významně blíž než kruh. Návratový kód 4, když kotouč nenajde nebo když okraji\n"
     "neodpovídá kruh ani elipsa.\n"
     "\n"
     "Příklad:\n"
     "  macularium-cli fit sken.png\n"},
}};

}  // namespace

// Compares the name with the entries one by one. For "convert" the first entry, "dump", does not
// match, the second does, and its text is returned. The argument is needed just for the length of
// the call, because the result points into the table's literals and not into the name passed in.
// An unknown name is an ordinary answer here, not an error: no CliError is thrown, and the caller
// decides what to print.
std::optional<std::string_view> commandHelp(std::string_view command) {
    // The bindings refer to the pair in the table and copy nothing. The first match wins, so if a
    // name were entered twice, the later text would not be reached. With a dozen entries looked up
    // by hand-typed name, a plain walk is enough, and the table can keep the order of the summary
    // instead of being sorted.
    for (const auto& [name, help] : commands) {
        // The views are compared by length and bytes, so the name must match whole and in lower
        // case: "Dump" and "dum" find nothing. The name passed in needs no terminating zero.
        if (name == command) {
            // Copies a pointer and a length, not the text. The literal lives as long as the
            // program, so the view remains valid after the loop's bindings are gone.
            return help;
        }
    }
    // Reached by a name that is in no entry, including an empty one and an option such as
    // "--help". The empty optional keeps this apart from a command whose help was found, so the
    // caller must test it before using the text.
    return std::nullopt;
}

}  // namespace macularium::cli
