// Linked into test programs of the sanitizer build only. The leak checker reports allocations of libraries that
// were unloaded before it ran (the GL driver is dlopened and closed again) as leaks, without a way to tell them
// apart; keeping every library loaded until exit lets it see their memory as still reachable.
extern "C" int dlclose(void*) {
    return 0;
}
