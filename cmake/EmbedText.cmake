file(READ "${IN}" CONTENT)
file(WRITE "${OUT}" "extern const char *const ${NAME};\nconst char *const ${NAME} = R\"__SQL__(${CONTENT})__SQL__\";\n")
