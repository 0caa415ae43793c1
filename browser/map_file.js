// The C library's reading of a whole file into memory, which its gettext
// opens catalogues with. Emscripten 3.1.6 has it refuse every file with -1,
// which musl takes for a catalogue at that address (it looks for a null
// pointer): the first translated line then reads outside the memory. Here
// it reads the file from the page's file system into memory of its own, as
// long as the program lives, as a mapping of the file would.
mergeInto(LibraryManager.library, {
  __map_file__deps: ['malloc'],
  __map_file: function (pathname, size) {
    let bytes;
    try {
      bytes = FS.readFile(UTF8ToString(pathname));
    } catch (error) {
      return 0;
    }
    const at = _malloc(bytes.length);
    if (at) {
      HEAPU8.set(bytes, at);
      HEAPU32[size >> 2] = bytes.length;
    }
    return at;
  },
});
