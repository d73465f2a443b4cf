// The page's start: the program's command line comes from the address's #fragment
// ("#demo" opens the built-in demo game), and the loading note goes with the first picture.
var Module = {
  arguments: location.hash === '#demo' ? ['/brx/modules/Demo.kzf', '/brx/Savedgames/Demo.kzs'] : [],
  preRun: [function () { BRX.start(); }],
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
};
window.addEventListener('DOMContentLoaded', function () {});
