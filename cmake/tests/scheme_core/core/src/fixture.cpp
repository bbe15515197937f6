// Returns zero without reading or changing any state.
int kdFixtureCore() { return 0; }
