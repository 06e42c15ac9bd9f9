// The wording of the solar-system lesson, for teachers to correct.
//
// Each card description: one or two opening sentences, then each item after "\n•\t" (a line
// feed, the bullet and a tab) so that it starts on a line of its own. The Italian Sun is the
// one text that itself begins with "•\t". The selector (the planet dropdown page) shows the
// card description with `front` before it and `end` after it; by default a bullet and a tab
// in front and nothing after.
#include "lessons/solar/planet_texts.hpp"

namespace fa {

// Returned unchanged by selector_text for planet index 0. No SelectorRule is applied, so a bullet,
// tab or closing mark wanted on screen would have to be written into the string itself. A const at
// namespace scope is normally local to its file; the extern declaration in the included header is
// what lets planets.cpp link to it, so the include has to stay.
const char* const kSystemSelectorIt = "Seleziona un Pianeta dal menu";
// Chosen by selector_text whenever the language is not Italian. The two system texts are
// independent strings rather than a PlanetText entry, because the whole solar system has no card
// description, and planet() rejects index 0.
const char* const kSystemSelectorEn = "Select";

// The position in the list is the data's only link to the planet index: planet(4) reads element 3,
// Marte, so entries must not be reordered or removed. With fewer than nine entries the rest would
// hold null text pointers, which std::string cannot take. A selector rule written {} keeps the
// defaults from SelectorRule, a bullet and a tab in front and nothing after. The others spell out
// both parts: the English Mars card ends in "Phobos and Deimos" and its selector text in "Phobos
// and Deimos.", while the Italian Sun has both parts empty, so its selector text equals its card
// text.
const std::array<PlanetText, 9> kPlanetTexts = {{
    {.key = "Mercurio",
     .english_name = "Mercury",
     .card_it = "Mercurio è il pianeta più vicino al Sole. È anche il più piccolo degli otto pianeti: "
                "è solo un po’ più grande della nostra Luna."
                "\n•\tCompie un giro intorno al Sole in soli 88 giorni, quindi un anno su Mercurio è brevissimo."
                "\n•\tNon ha quasi aria che trattenga il calore: di giorno la temperatura arriva a 430 gradi, "
                "ma di notte scende a 180 gradi sotto zero."
                "\n•\tLa sua superficie è grigia e piena di crateri, proprio come quella della Luna."
                "\n•\tNon ha nessuna luna che gli giri intorno.",
     .card_en = "Mercury is the closest planet to the Sun. It is also the smallest of the eight planets, "
                "only a little bigger than our Moon."
                "\n•\tIt goes once around the Sun in just 88 days, so a year on Mercury is very short."
                "\n•\tIt has almost no air to hold the heat in: in the daytime it reaches 430 degrees Celsius, "
                "but at night it drops to 180 degrees below zero."
                "\n•\tIts grey surface is covered with craters, just like the Moon."
                "\n•\tIt has no moons at all.",
     .selector_it = {},
     .selector_en = {}},
    {.key = "Venere",
     .english_name = "Venus",
     .card_it = "Venere è il secondo pianeta del Sistema solare partendo dal Sole ed è grande quasi quanto la Terra. "
                "Dopo la Luna è l’oggetto più luminoso del cielo notturno: per questo la chiamano anche "
                "“stella del mattino” o “stella della sera”."
                "\n•\tÈ il pianeta più caldo di tutti: le sue nuvole spesse trattengono il calore "
                "e sul suolo la temperatura arriva a circa 470 gradi."
                "\n•\tGira su se stessa lentissimamente e al contrario rispetto alla Terra: "
                "su Venere il Sole sorge a ovest e tramonta a est."
                "\n•\tNon ha lune.",
     .card_en = "Venus is the second planet from the Sun. It is almost the same size as the Earth. "
                "After the Moon it is the brightest thing in the night sky, so people call it "
                "the morning star or the evening star."
                "\n•\tIt is the hottest planet of all: its thick clouds trap the heat, "
                "and the ground reaches about 470 degrees Celsius."
                "\n•\tIt spins very slowly and the opposite way to the Earth, "
                "so on Venus the Sun rises in the west and sets in the east."
                "\n•\tIt has no moons.",
     .selector_it = {},
     .selector_en = {.front = "•\t", .end = "\n"}},
    {.key = "Terra",
     .english_name = "Earth",
     .card_it = "La Terra è il terzo pianeta in ordine di distanza dal Sole ed è la nostra casa. "
                "È l’unico pianeta che conosciamo dove ci sono esseri viventi."
                "\n•\tPiù di due terzi della sua superficie sono coperti dall’acqua dei mari e degli oceani: "
                "per questo dallo spazio appare azzurra."
                "\n•\tGira su se stessa in circa 24 ore, e così abbiamo il giorno e la notte; "
                "compie un giro intorno al Sole in circa 365 giorni, cioè in un anno."
                "\n•\tHa un solo satellite naturale, la Luna.",
     .card_en = "Earth is the third planet from the Sun. It is our home, "
                "and the only planet we know of where there are living things: plants, animals and people."
                "\n•\tOceans and seas cover more than two thirds of its surface, "
                "which is why it looks blue from space."
                "\n•\tIt spins around once in about 24 hours, which gives us day and night, "
                "and it travels once around the Sun in about 365 days: one year."
                "\n•\tIt has one natural satellite, the Moon.",
     .selector_it = {},
     .selector_en = {}},
    {.key = "Marte",
     .english_name = "Mars",
     .card_it = "Marte è il quarto pianeta del Sistema Solare ed è chiamato il “pianeta rosso”, "
                "perché il suo suolo è coperto da una polvere ricca di ferro arrugginito."
                "\n•\tÈ grande circa la metà della Terra ed è molto più freddo: "
                "la sua temperatura media è di circa 60 gradi sotto zero."
                "\n•\tSu Marte c’è il vulcano più alto del Sistema Solare, il Monte Olimpo, "
                "alto circa due volte e mezzo l’Everest."
                "\n•\tHa due piccole lune, che si chiamano Fobos e Deimos.",
     // No full stop at the end: the selector's rule adds it.
     .card_en = "Mars is the fourth planet from the Sun. It is called the red planet "
                "because its ground is covered with rusty, iron-rich dust."
                "\n•\tIt is about half the size of the Earth and much colder: "
                "its average temperature is about 60 degrees below zero."
                "\n•\tMars has the tallest volcano in the solar system, Olympus Mons, "
                "about two and a half times as high as Mount Everest."
                "\n•\tIt has two small moons, called Phobos and Deimos",
     .selector_it = {},
     .selector_en = {.front = "•\t", .end = "."}},
    {.key = "Giove",
     .english_name = "Jupiter",
     .card_it = "Giove è il quinto pianeta del Sistema Solare ed è il più grande di tutti: "
                "dentro di lui potrebbero stare più di mille Terre. È un gigante gassoso, "
                "fatto soprattutto di idrogeno ed elio, e non ha una superficie solida su cui camminare."
                "\n•\tLa Grande Macchia Rossa è una tempesta enorme, più grande della Terra, "
                "che soffia da almeno centocinquanta anni."
                "\n•\tGiove ha tantissime lune, più di novanta: le quattro più grandi si chiamano "
                "Io, Europa, Ganimede e Callisto.",
     .card_en = "Jupiter is the fifth planet from the Sun and the biggest of all: "
                "more than a thousand Earths could fit inside it. It is a gas giant, "
                "made mostly of hydrogen and helium, with no solid ground to stand on."
                "\n•\tThe Great Red Spot is a giant storm, bigger than the Earth, "
                "that has been blowing for at least 150 years."
                "\n•\tJupiter has a great many moons, more than ninety. "
                "The four largest are called Io, Europa, Ganymede and Callisto.",
     .selector_it = {},
     .selector_en = {}},
    {.key = "Saturno",
     .english_name = "Saturn",
     .card_it = "Saturno è il sesto pianeta del Sistema Solare ed è il secondo più grande dopo Giove. "
                "Anche lui è un gigante gassoso, fatto soprattutto di idrogeno ed elio."
                "\n•\tÈ famoso per i suoi splendidi anelli, formati da miliardi di pezzi di ghiaccio e roccia: "
                "alcuni sono piccoli come granelli di sabbia, altri grandi come case."
                "\n•\tÈ così leggero per la sua grandezza che, se esistesse una vasca d’acqua "
                "abbastanza grande, galleggerebbe!"
                "\n•\tHa moltissime lune; la più grande, Titano, è avvolta da un’atmosfera densa.",
     .card_en = "Saturn is the sixth planet from the Sun and the second biggest, after Jupiter. "
                "It is a gas giant too, made mostly of hydrogen and helium."
                "\n•\tIt is famous for its beautiful rings, made of billions of pieces of ice and rock: "
                "some are as small as grains of sand, others as big as houses."
                "\n•\tIt is so light for its size that it would float, "
                "if there were a bath of water big enough to hold it!"
                "\n•\tIt has a great many moons. The largest, Titan, is wrapped in a thick atmosphere.",
     .selector_it = {},
     .selector_en = {.front = "• ", .end = ""}},
    {.key = "Urano",
     .english_name = "Uranus",
     .card_it = "Urano è il settimo pianeta del Sistema Solare. È un gigante di ghiaccio "
                "di colore azzurro verde, per via del metano che c’è nella sua atmosfera."
                "\n•\tÈ stato il primo pianeta scoperto con il telescopio, nel 1781, "
                "dall’astronomo William Herschel."
                "\n•\tRuota “sdraiato” su un fianco, come una palla che rotola, forse perché "
                "tanto tempo fa un corpo enorme si scontrò con lui."
                "\n•\tHa sottili anelli scuri e più di venti lune conosciute, che portano i nomi "
                "di personaggi delle opere di William Shakespeare e di Alexander Pope.",
     .card_en = "Uranus is the seventh planet in the solar system from the Sun. It is an ice giant, "
                "and the methane gas in its air makes it look blue-green."
                "\n•\tIt was the first planet found with a telescope, "
                "by the astronomer William Herschel in 1781."
                "\n•\tIt spins lying on its side, like a rolling ball, "
                "perhaps because something very big crashed into it long ago."
                "\n•\tIt has thin, dark rings and more than twenty known moons, named after characters "
                "from the plays of William Shakespeare and the poems of Alexander Pope.",
     .selector_it = {},
     .selector_en = {}},
    {.key = "Nettuno",
     .english_name = "Neptune",
     .card_it = "Nettuno è l’ottavo e più lontano pianeta del Sistema Solare. "
                "È un gigante di ghiaccio di un bel colore blu intenso."
                "\n•\tÈ così lontano che la luce del Sole impiega circa quattro ore per raggiungerlo."
                "\n•\tSu Nettuno soffiano i venti più forti del Sistema Solare, "
                "a più di 2.000 chilometri all’ora."
                "\n•\tPer fare un solo giro intorno al Sole impiega circa 165 dei nostri anni."
                "\n•\tLa sua luna più grande, Tritone, gli gira intorno al contrario, "
                "nel verso opposto alla rotazione del pianeta.",
     .card_en = "Neptune is the eighth planet from the Sun. It is the farthest planet of all, "
                "an ice giant of a deep blue colour."
                "\n•\tIt is so far away that sunlight takes about four hours to reach it."
                "\n•\tThe strongest winds in the solar system blow on Neptune, "
                "at more than 2,000 kilometres an hour."
                "\n•\tIt takes about 165 of our years to go once around the Sun."
                "\n•\tIts largest moon, Triton, travels around Neptune backwards, "
                "the opposite way to the planet’s spin.",
     .selector_it = {},
     .selector_en = {}},
    {.key = "Sole",
     .english_name = "Sun",
     .card_it = "•\tIl Sole è la stella madre del Sistema Solare: è una gigantesca palla di gas caldissimo, "
                "soprattutto idrogeno ed elio, che splende da circa quattro miliardi e mezzo di anni."
                "\n•\tÈ enorme: dentro il Sole potrebbero stare più di un milione di pianeti grandi come la Terra."
                "\n•\tLa sua superficie ha una temperatura di circa 5.500 gradi, "
                "mentre al centro si superano i 15 milioni di gradi."
                "\n•\tLa sua luce impiega circa 8 minuti per arrivare fino a noi."
                "\n•\tSenza la luce e il calore del Sole, sulla Terra non ci sarebbero le piante, "
                "gli animali e nemmeno noi!",
     .card_en = "The Sun is the star at the centre of the solar system. It is a giant ball of very hot gas, "
                "mostly hydrogen and helium, and it has been shining for about four and a half billion years."
                "\n•\tIt is huge: more than a million Earths could fit inside it."
                "\n•\tIts surface is about 5,500 degrees Celsius, and its centre is hotter than 15 million degrees."
                "\n•\tSunlight travels so fast that it reaches the Earth in about 8 minutes."
                "\n•\tWithout the Sun’s light and warmth there would be no plants, no animals "
                "and no people on Earth.",
     // This text already begins with the bullet and the tab.
     .selector_it = {.front = "", .end = ""},
     .selector_en = {}},
}};

}  // namespace fa
