// A sound module as a build against another system would make it: its entry
// is there, but it calls a function that no loaded library has. Loading it
// must fail at once, not at the first cue.
extern "C" void binimus_test_function_no_library_has();

extern "C" __attribute__((visibility("default"))) void* binimus_make_sound_backend_1() {
    binimus_test_function_no_library_has();
    return nullptr;
}
