// Under node (the test suite, headless runs) the module must read its .wasm from the file system:
// node 18 and later have a `fetch` that cannot open a plain path, and this emscripten's loader
// prefers `fetch` wherever it exists.
if (typeof process === 'object' && typeof process.versions === 'object' &&
    typeof process.versions.node === 'string') {
  globalThis.fetch = undefined;
}
