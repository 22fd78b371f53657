// Preloaded into the game by the window smoke test of the sanitizer build: dlclose keeps every
// library loaded. The GL driver is unloaded at exit while its globals still point to a few
// allocations; once it is gone, the leak checker neither sees those pointers nor can name the
// library in a suppression, and reports them as leaks of an unknown module.
extern "C" int dlclose(void*) { return 0; }
