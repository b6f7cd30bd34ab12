# The names of the harnesses in harness.cpp; the run script reads them from here too.
set(KESTRIX_FUZZ_TARGETS
  partslist tarvel inifile datafolder additionalsettings resources indexlist ziparchive
  json pricing deliverydate orderid configcheck materialinfo spareparts pdhdatasheet pdhmedia query configurator quickadd
  datacipher siteanswers startenv)
