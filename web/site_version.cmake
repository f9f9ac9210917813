# cmake -DSITE=dir -DTEMPLATE=sw.js -P site_version.cmake: the service worker
# with the site's version, a hash of the files it keeps.
set(hashes "")
foreach(file index.html page.js orbits-simd128.js orbits-simd128.wasm orbits-scalar.js
    orbits-scalar.wasm orbits.png orbits-192.png orbits-512.png manifest.webmanifest)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes ${hash})
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 ORBITS_SITE_VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
