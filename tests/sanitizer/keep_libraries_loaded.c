/* Preloaded into the sanitizer build's tests: dlclose unloads nothing.
 *
 * LeakSanitizer counts memory that a loaded library's globals point to as held. SDL_Quit closes
 * the display, and Mesa then unloads its driver (swrast_dri.so), whose one-time allocations
 * (240 bytes under llvmpipe) would look lost once its globals are unmapped; kept loaded, the
 * driver library stays mapped, like every library nobody closes, so they are held as before.
 * Memory that nothing can reach is reported as ever. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
