# The hardening Debian builds its packages with (dpkg-buildflags): fortified C library calls,
# stack protector, format-string checks, read-only relocations bound at start-up. For the
# optimised Linux builds that make the programs and the .deb; not with the sanitizers (which
# replace the same calls), nor for Windows, whose fortified calls need a library of their own,
# nor for other targets (the browser's linker has no -z relro). Position-independent
# executables are the Debian compilers' default already.
set(hardened_types Release RelWithDebInfo MinSizeRel)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CORVELLE_SANITIZE AND NOT CORVELLE_FUZZ
   AND CMAKE_BUILD_TYPE IN_LIST hardened_types)
  # -U first: some compilers define their own level, and a second definition would be a warning.
  add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat
                      -Werror=format-security)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
