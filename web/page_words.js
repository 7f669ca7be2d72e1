'use strict';
// What the program's page says itself, in the program's two languages: English ('en') and Slovak
// ('sk'). The page words its notes in the program's language once the program has said it (its
// settings' `language`, then Ctrl+L), and before that in the language chosen in its set-up.
window.corvelleWords = {
  en: {
    intro: 'Corvelle: a streak effect and fill-rate meter. Hold H for the keys, F to measure the fill rate, ' +
           'F1 for full screen, Escape to end.',
    touchIntro: 'On a touch screen the buttons under the picture are the keys: hold one as a key is held, ' +
                'several at once for Shift or a pair. Drag on the picture to look around; drag with two fingers ' +
                'to move.',
    ownFiles: 'Drop your own init.txt, model or textures here, or choose them:',
    language: 'Language of the page:',
    start: 'Start',
    loading: 'Loading Corvelle\u2026',
    ended: 'Corvelle has ended. Reload the page to start it again.',
    failed: (error) => `Corvelle could not run: ${error}.`,
    refusedNames: (names) => `Not a file name for data/: ${names}`,
    fromFile: 'Corvelle cannot start from a file opened on this computer: a page opened as file:// may not ' +
              'load its own program (corvelle.wasm and corvelle.data). Serve the folder with a web server and ' +
              'open its address instead, for example run  python3 -m http.server  in the unzipped folder and ' +
              'open http://localhost:8000/ in the browser.',
    noWebgl: 'This browser gives the page no WebGL, and Corvelle draws with WebGL. Turn on hardware ' +
             'acceleration (or WebGL) in the browser\u2019s settings and reload the page, or try another browser.',
    lookNotYet: 'Mouse look is off: the page does not hold the mouse pointer. The keys work; click the picture ' +
                'to look around with the mouse.',
    lookRefused: 'Mouse look is off: the browser refused the page the mouse pointer. The keys work; click the ' +
                 'picture to try again.',
    lookLost: 'Mouse look is off: the page has lost the mouse pointer (Escape or another window takes it). ' +
              'The keys work; click the picture to look around again.',
    newBuild: 'A new version of Corvelle has been installed: reload the page to use it.',
    keys: 'Keys',
    hold: 'hold',
    tap: 'tap',
  },
  sk: {
    intro: 'Corvelle: efekt šmúh a meranie fill rate. Podržte H pre klávesy, F na meranie fill rate, ' +
           'F1 pre celú obrazovku, Escape na koniec.',
    touchIntro: 'Na dotykovej obrazovke sú tlačidlá pod obrazom klávesy: držte tlačidlo, ako sa drží kláves, ' +
                'a viac naraz pre Shift alebo dvojicu. Ťahaním po obraze sa rozhliadate, ťahaním dvoma prstami ' +
                'sa pohybujete.',
    ownFiles: 'Pustite sem vlastný init.txt, model alebo textúry, alebo ich vyberte:',
    language: 'Jazyk stránky:',
    start: 'Štart',
    loading: 'Corvelle sa načítava\u2026',
    ended: 'Corvelle skončil. Načítajte stránku znova a spustí sa opäť.',
    failed: (error) => `Corvelle sa nepodarilo spustiť: ${error}.`,
    refusedNames: (names) => `Nie je názov súboru pre data/: ${names}`,
    fromFile: 'Corvelle sa nedá spustiť zo súboru otvoreného v tomto počítači: stránka otvorená ako file:// ' +
              'nesmie načítať vlastný program (corvelle.wasm a corvelle.data). Sprístupnite priečinok webovým ' +
              'serverom a otvorte jeho adresu, napríklad v rozbalenom priečinku spustite  python3 -m http.server  ' +
              'a v prehliadači otvorte http://localhost:8000/.',
    noWebgl: 'Tento prehliadač nedáva stránke WebGL a Corvelle kreslí cez WebGL. Zapnite v nastaveniach ' +
             'prehliadača hardvérovú akceleráciu (alebo WebGL) a načítajte stránku znova, alebo skúste iný ' +
             'prehliadač.',
    lookNotYet: 'Rozhliadanie myšou je vypnuté: stránka nedrží kurzor myši. Klávesy fungujú; kliknite do obrazu ' +
                'a rozhliadajte sa myšou.',
    lookRefused: 'Rozhliadanie myšou je vypnuté: prehliadač stránke odoprel kurzor myši. Klávesy fungujú; ' +
                 'kliknite do obrazu a skúste to znova.',
    lookLost: 'Rozhliadanie myšou je vypnuté: stránka stratila kurzor myši (vezme ho Escape alebo iné okno). ' +
              'Klávesy fungujú; kliknite do obrazu a rozhliadajte sa znova.',
    newBuild: 'Bola nainštalovaná nová verzia Corvelle: načítajte stránku znova a použije sa.',
    keys: 'Klávesy',
    hold: 'držať',
    tap: 'ťuknúť',
  },
};
