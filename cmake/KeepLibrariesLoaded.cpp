// Sanitizer builds only: libraries that the GL driver loads are never
// unloaded, so the leak checker can still name their allocations (and
// suppress them) at exit.
extern "C" int dlclose(void*)
{
    return 0;
}
