# A lean game binary outside Debug builds: every function and datum in a section of its own, so the
# linker drops what nothing calls, and only the shared libraries actually used are linked.
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(LINKER:--gc-sections LINKER:--as-needed)
endif()
