# The test build runs with AddressSanitizer and UndefinedBehaviorSanitizer.
if(SKYROPE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build instruments everything for libFuzzer, with the same sanitizers. Clang 14 cannot
# emit the coroutine frames of the timed sequences with -fsanitize=function ("Cannot represent a
# difference across sections"); that check only guards calls through mistyped function pointers,
# so it stays off there.
if(SKYROPE_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
    -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
